#!/bin/sh
# Runs a command under a private Xvfb server and stops the server afterwards.
# Usage: run-in-xvfb.sh COMMAND [ARGUMENT...]; exits with the command's status.
# XVFB_SCREEN sets the screen (default 1024x768x24).
set -eu

workdir=$(mktemp -d)
xvfb_pid=""
stop() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$workdir"
}
trap stop EXIT
trap 'exit 130' INT TERM

# -displayfd lets Xvfb pick a free display itself, so parallel runs never collide;
# it writes the number once the server accepts connections.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${XVFB_SCREEN:-1024x768x24}" \
    3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!

tries=0
while [ ! -s "$workdir/display" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
        echo "run-in-xvfb: Xvfb did not start" >&2
        cat "$workdir/xvfb.log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done

status=0
DISPLAY=":$(cat "$workdir/display")" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
