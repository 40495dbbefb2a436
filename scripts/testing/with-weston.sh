#!/bin/sh
# Runs a command as a client of a private Wayland compositor
# (weston), started for it and stopped afterwards; exits with the command's
# status. Qt programs started by the command use its Wayland platform.
# Usage: with-weston.sh COMMAND [ARGUMENT...]
set -eu
. "$(dirname "$0")/background-server.sh"

runtime=$server_workdir
chmod 700 "$runtime"

# Headless, weston has no keyboard, so no window ever gets the keyboard
# focus; on an X server (DISPLAY set) it runs in a window there and takes the
# server's keyboard and mouse as its seat. Without the pixman renderer
# neither draws anything.
backend=headless-backend.so
[ -z "${DISPLAY:-}" ] || backend=x11-backend.so
start_server weston env XDG_RUNTIME_DIR="$runtime" weston --backend="$backend" --use-pixman \
    --socket=wayland-dorvane --width=1024 --height=768 --idle-time=0
wait_for_server weston test -S "$runtime/wayland-dorvane"

status=0
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-dorvane QT_QPA_PLATFORM=wayland DISPLAY='' "$@" || status=$?
exit "$status"
