#!/bin/sh
# Runs a command on the X server of DISPLAY under the openbox window manager,
# started for it and stopped afterwards; exits with the command's status.
# Usage: with-openbox.sh COMMAND [ARGUMENT...]
# Combine with run-in-xvfb.sh for a private server:
#   sh scripts/run-in-xvfb.sh sh scripts/with-openbox.sh COMMAND ...
set -eu

home=$(mktemp -d)
wm_pid=""
stop() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    rm -rf "$home"
}
trap stop EXIT
trap 'exit 130' INT TERM

# A home of its own: the window manager reads the system's default
# configuration and writes nothing where it runs.
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    openbox --sm-disable >"$home/openbox.log" 2>&1 &
wm_pid=$!

# Managing the screen, the window manager names itself on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wm_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
        echo "with-openbox: openbox did not start" >&2
        cat "$home/openbox.log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done

status=0
"$@" || status=$?
exit "$status"
