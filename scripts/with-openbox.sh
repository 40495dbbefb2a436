#!/bin/sh
# Runs a command on the X server of DISPLAY under the openbox window manager,
# started for it and stopped afterwards; exits with the command's status.
# Usage: with-openbox.sh COMMAND [ARGUMENT...]
# Combine with run-in-xvfb.sh for a private server:
#   sh scripts/run-in-xvfb.sh sh scripts/with-openbox.sh COMMAND ...
set -eu
. "$(dirname "$0")/background-server.sh"

# A home of its own: the window manager reads the system's default
# configuration and writes nothing where it runs.
home=$server_workdir
start_server openbox env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    openbox --sm-disable

# Managing the screen, the window manager names itself on the root window.
wm_names_itself() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_for_server openbox wm_names_itself

status=0
"$@" || status=$?
exit "$status"
