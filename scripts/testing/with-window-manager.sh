#!/bin/sh
# Runs a command on the X server of DISPLAY under a window manager, as a
# desktop session runs it: a session bus of its own first (with the system's
# service files, DISPLAY in its activation environment), then the window
# manager on it; both stopped afterwards. Exits with the command's status.
# Usage: with-window-manager.sh WINDOW_MANAGER COMMAND [ARGUMENT...]
#   WINDOW_MANAGER: openbox, fluxbox or icewm
# Combine with run-in-xvfb.sh for a private server:
#   sh scripts/testing/run-in-xvfb.sh sh scripts/testing/with-window-manager.sh fluxbox COMMAND ...
set -eu
# shellcheck source=scripts/testing/background-server.sh
. "$(dirname "$0")/background-server.sh"
# shellcheck source=scripts/testing/private-session.sh
. "$(dirname "$0")/private-session.sh"

window_manager=${1:?usage: with-window-manager.sh WINDOW_MANAGER COMMAND [ARGUMENT...]}
shift
case $window_manager in
    openbox) command="openbox --sm-disable" ;;
    fluxbox) command="fluxbox" ;;
    icewm) command="icewm" ;;
    *) echo "with-window-manager: unknown window manager $window_manager" >&2; exit 2 ;;
esac

start_session_bus
# Services the bus starts (the accessibility bus among them) find the display.
timeout 10 dbus-update-activation-environment DISPLAY ||
    { echo "with-window-manager: the session bus took no activation environment in 10 s" >&2; exit 1; }

# A home of its own: the window manager reads the system's default
# configuration, and what it writes at its first start stays in this run.
home=$server_workdir/home
mkdir -p "$home"
# fluxbox's default style has a wallpaper set by fbsetbg, which finds no
# program to set it with here and says so in a window of its own: a window
# that opens in the middle of the screen at some moment of the run and takes
# the focus. The user's overlay keeps the style off the background.
if [ "$window_manager" = fluxbox ]; then
    mkdir -p "$home/.fluxbox"
    printf 'background: unset\n' >"$home/.fluxbox/overlay"
fi
# shellcheck disable=SC2086 # the window manager's command and options, split on purpose
start_server "$window_manager" env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" $command

# Managing the screen, the window manager names itself on the root window.
wm_names_itself() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_for_server "$window_manager" wm_names_itself

status=0
"$@" || status=$?
exit "$status"
