#!/bin/sh
# Runs a command under a private Xvfb server and stops the server afterwards.
# Usage: run-in-xvfb.sh COMMAND [ARGUMENT...]; exits with the command's status.
# XVFB_SCREEN sets the screen (default 1024x768x24).
set -eu
# shellcheck source=scripts/testing/background-server.sh
. "$(dirname "$0")/background-server.sh"

# -displayfd lets Xvfb pick a free display itself, so parallel runs never collide;
# it writes the number once the server accepts connections.
exec 3>"$server_workdir/display"
start_server Xvfb Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${XVFB_SCREEN:-1024x768x24}"
exec 3>&-
wait_for_server Xvfb test -s "$server_workdir/display"

status=0
DISPLAY=":$(cat "$server_workdir/display")" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
