# shellcheck shell=sh
# Sourced after background-server.sh by the scripts that run a desktop's
# compositor or window manager: the D-Bus buses and folders a login session
# has, made for the run in $server_workdir and gone with it.
#   start_session_bus      a session bus with the system's service files, so
#                          that what a desktop starts on demand (the
#                          accessibility bus, dconf) starts; exported as
#                          DBUS_SESSION_BUS_ADDRESS
#   start_private_session  that bus, after a runtime folder and a home of the
#                          run's own, exported as XDG_RUNTIME_DIR, HOME and
#                          XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME
#   start_system_bus       a bus that stands for the system bus, with no
#                          service on it and nothing to start, exported as
#                          DBUS_SYSTEM_BUS_ADDRESS
#   bus_name_owned NAME    whether NAME has an owner on the session bus
#   plug_in_keyboard COMPOSITOR
#                          where DORVANE_COMPOSITOR_REMOTE names the program of
#                          tests/ui/CompositorRemote.cpp, the keyboard a
#                          desktop has from its start, plugged into the
#                          compositor on the Wayland display wayland-dorvane
#                          through it, and kept until the run ends

# background-server.sh has made the run's folder.
# shellcheck disable=SC2154
: "${server_workdir:?}"

# start_bus NAME [OPTION...]: a dbus-daemon with those options, its address in $bus_address.
start_bus() {
    bus_name=$1
    shift
    exec 3>"$server_workdir/$bus_name.address"
    start_server "$bus_name" dbus-daemon --nofork --nopidfile --print-address=3 "$@"
    exec 3>&-
    wait_for_server "$bus_name" test -s "$server_workdir/$bus_name.address"
    bus_address=$(head -n 1 "$server_workdir/$bus_name.address")
}

start_session_bus() {
    start_bus session-bus --session
    DBUS_SESSION_BUS_ADDRESS=$bus_address
    export DBUS_SESSION_BUS_ADDRESS
}

start_private_session() {
    XDG_RUNTIME_DIR=$server_workdir/runtime HOME=$server_workdir/home
    mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
    XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
    export XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
    start_session_bus
}

start_system_bus() {
    cat >"$server_workdir/system-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:dir=$server_workdir</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
EOF
    start_bus system-bus --config-file="$server_workdir/system-bus.conf"
    DBUS_SYSTEM_BUS_ADDRESS=$bus_address
    export DBUS_SYSTEM_BUS_ADDRESS
}

bus_name_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

plug_in_keyboard() {
    [ -n "${DORVANE_COMPOSITOR_REMOTE:-}" ] || return 0
    start_server keyboard env DORVANE_COMPOSITOR="$1" WAYLAND_DISPLAY=wayland-dorvane "$DORVANE_COMPOSITOR_REMOTE" hold
    wait_for_server keyboard grep -qx ok "$server_workdir/keyboard.log"
}
