#!/bin/sh
# Runs a command as a client of a private, headless Wayland compositor
# (weston), started for it and stopped afterwards; exits with the command's
# status. Qt programs started by the command use its Wayland platform.
# Usage: with-weston.sh COMMAND [ARGUMENT...]
set -eu

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=""
stop() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 130' INT TERM

# Headless, weston has no keyboard, so no window ever gets the keyboard
# focus; on an X server (DISPLAY set) it runs in a window there and takes the
# server's keyboard and mouse as its seat. Without the pixman renderer
# neither draws anything.
backend=headless-backend.so
[ -z "${DISPLAY:-}" ] || backend=x11-backend.so
XDG_RUNTIME_DIR="$runtime" weston --backend="$backend" --use-pixman --socket=wayland-dorvane \
    --width=1024 --height=768 --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!

tries=0
until [ -S "$runtime/wayland-dorvane" ]; do
    if ! kill -0 "$weston_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
        echo "with-weston: weston did not start" >&2
        cat "$runtime/weston.log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done

status=0
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-dorvane QT_QPA_PLATFORM=wayland DISPLAY= "$@" || status=$?
exit "$status"
