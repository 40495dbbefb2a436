#!/bin/sh
# Runs a command as a client of KDE Plasma's compositor, kwin_wayland, on
# its virtual output of 1024 x 768 (no display, no X server), or in a window
# of 1024 x 768 on the X server of DISPLAY, started for it and stopped
# afterwards; exits with the command's status. The command sees
# the session as Plasma's start-up sets it for its programs:
# XDG_CURRENT_DESKTOP=KDE, KDE_FULL_SESSION, KDE_SESSION_VERSION (KWin's
# major version) and XDG_SESSION_TYPE=wayland, and Qt programs use their
# Wayland platform. The runtime folder, its Wayland
# socket, the home and the session bus are the run's own.
# The session's keyboard has no key repeat, so a key is never taken twice
# because a busy machine delivered its release late.
# KWin lets only the clients its desktop files name use its fake input and
# take screenshots; this compositor is the run's alone, and it lets every
# client of the run do both (KWIN_WAYLAND_NO_PERMISSION_CHECKS,
# KWIN_SCREENSHOT_NO_PERMISSION_CHECKS).
# DORVANE_COMPOSITOR=kwin tells the command which compositor it is on; exits
# with 77 when kwin_wayland is not installed.
# Usage: with-kwin.sh COMMAND [ARGUMENT...]
set -eu
# shellcheck source=scripts/testing/background-server.sh
. "$(dirname "$0")/background-server.sh"
# shellcheck source=scripts/testing/private-session.sh
. "$(dirname "$0")/private-session.sh"

command -v kwin_wayland >/dev/null ||
    { echo "with-kwin: kwin_wayland is not installed (scripts/setup/install-deps.sh --tests installs it)" >&2; exit 77; }
start_private_session
mkdir -p "$XDG_CONFIG_HOME"
printf '[Keyboard]\nKeyRepeat=nothing\n' >"$XDG_CONFIG_HOME/kcminputrc"

# Debian gives kwin_wayland a file capability (CAP_SYS_RESOURCE on Debian 12,
# CAP_SYS_NICE on 13). Where that capability is not in the bounding set (a
# container), the kernel refuses to start the file at all (126); a copy of it,
# which has no file capabilities, starts.
kwin=kwin_wayland
version=$(kwin_wayland --version 2>/dev/null) || {
    status=$?
    [ "$status" -eq 126 ] || { echo "with-kwin: kwin_wayland --version failed ($status)" >&2; exit 1; }
    kwin=$server_workdir/kwin_wayland
    cp "$(command -v kwin_wayland)" "$kwin"
    version=$("$kwin" --version)
}
# "kwin 5.27.5": Plasma 5's; the session names its Plasma's major version.
plasma=${version#kwin }
plasma=${plasma%%.*}
# On an X server (DISPLAY set) KWin runs in a window there, on its X11
# backend, so that what it draws can be taken from the X server too: without
# a GPU, KWin 6.3 composites with QPainter on either backend and then offers
# no screenshot interface of its own (KWin 5.27 composites with OpenGL on
# Mesa's software renderer, and offers it).
output=--virtual
[ -z "${DISPLAY:-}" ] || output=--x11-display=$DISPLAY
start_server kwin env KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    "$kwin" "$output" --width 1024 --height 768 --socket wayland-dorvane --no-lockscreen
# KWin owns its name on the bus once its compositing has started, after the socket.
kwin_started() {
    test -S "$XDG_RUNTIME_DIR/wayland-dorvane" && bus_name_owned org.kde.KWin
}
wait_for_server kwin kwin_started
plug_in_keyboard kwin

status=0
DORVANE_COMPOSITOR=kwin WAYLAND_DISPLAY=wayland-dorvane QT_QPA_PLATFORM=wayland DISPLAY='' \
    XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION="$plasma" \
    "$@" || status=$?
exit "$status"
