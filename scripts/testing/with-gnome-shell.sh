#!/bin/sh
# Runs a command as a client of GNOME's compositor, gnome-shell, headless
# (on a virtual monitor of 1024 x 768, no X server), started for it and
# stopped afterwards; exits with the command's status. The command sees the
# session as GNOME's own session manager sets it: XDG_CURRENT_DESKTOP=GNOME,
# XDG_SESSION_TYPE=wayland, and Qt programs use their Wayland platform.
# Everything is private to the run: the runtime folder and its Wayland
# socket, a home, a session bus with the system's service files (and DISPLAY
# empty in its activation environment) and a system bus of its own with
# nothing on it, as gnome-shell asks for one at start.
# The session's keyboard has no key repeat, so a key is never taken twice
# because a busy machine delivered its release late.
# DORVANE_COMPOSITOR=gnome-shell tells the command which compositor it is on;
# exits with 77 when gnome-shell is not installed.
# Usage: with-gnome-shell.sh COMMAND [ARGUMENT...]
set -eu
# shellcheck source=scripts/testing/background-server.sh
. "$(dirname "$0")/background-server.sh"
# shellcheck source=scripts/testing/private-session.sh
. "$(dirname "$0")/private-session.sh"

command -v gnome-shell >/dev/null ||
    { echo "with-gnome-shell: gnome-shell is not installed (scripts/setup/install-deps.sh --tests installs it)" >&2; exit 77; }
start_private_session
start_system_bus
# What gnome-session would tell the compositor and the services it starts.
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
timeout 10 dbus-update-activation-environment XDG_RUNTIME_DIR XDG_SESSION_TYPE XDG_CURRENT_DESKTOP \
    HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME DBUS_SYSTEM_BUS_ADDRESS ||
    { echo "with-gnome-shell: the session bus took no activation environment in 10 s" >&2; exit 1; }
# The settings go to the home's own dconf database, through the bus's dconf service.
timeout 10 gsettings set org.gnome.desktop.peripherals.keyboard repeat false ||
    { echo "with-gnome-shell: the keyboard's repeat could not be turned off in 10 s" >&2; exit 1; }

start_server gnome-shell gnome-shell --headless --wayland --no-x11 --virtual-monitor 1024x768 \
    --wayland-display=wayland-dorvane
# A session starts in the overview, which a user leaves (Escape) before
# working. The shell says that it has started once its start-up animation,
# which shows the overview, is over: left earlier, the overview comes back.
shell_started() {
    test -S "$XDG_RUNTIME_DIR/wayland-dorvane" && grep -q 'GNOME Shell started at' "$server_workdir/gnome-shell.log"
}
wait_for_server gnome-shell shell_started
overview() {
    dbus-send --session --print-reply --dest=org.gnome.Shell /org/gnome/Shell \
        org.freedesktop.DBus.Properties."$1" string:org.gnome.Shell string:OverviewActive ${2:+"$2"} 2>/dev/null
}
overview_left() {
    overview Set variant:boolean:false >/dev/null && overview Get | grep -q 'boolean false'
}
wait_for_server gnome-shell overview_left
plug_in_keyboard gnome-shell

status=0
DORVANE_COMPOSITOR=gnome-shell WAYLAND_DISPLAY=wayland-dorvane QT_QPA_PLATFORM=wayland DISPLAY='' "$@" || status=$?
exit "$status"
