#!/bin/sh
# The program is on the accessibility bus once, as one application holding
# its windows, also under Qt's GTK theme (which starts GTK in the program, and
# GTK's own accessibility bridge with it): as a screen reader finds it.
# Usage: run-in-xvfb.sh sh with-window-manager.sh openbox sh with-accessibility.sh sh accessibility-bus.sh PROGRAM
#   with XDG_CURRENT_DESKTOP=GNOME and qt6-gtk-platformtheme installed; a session bus with the system's
#   service files starts the accessibility bus on demand.
set -eu
program=$1
here=$(dirname "$0")
. "$here/../../scripts/lib/wait-until.sh"
. "$here/started-program.sh"

[ -n "$(find /usr/lib -path '*/qt6/plugins/platformthemes/libqgtk3.so' 2>/dev/null | head -n 1)" ] ||
    { echo "FAIL: Qt's GTK theme (qt6-gtk-platformtheme) is not installed" >&2; exit 1; }

bus_address() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress |
        sed "s/^('//; s/',)\$//"
}
address=$(bus_address)

"$program" </dev/null >"$dir/log" 2>&1 &
pid=$!
sh "$here/../../scripts/testing/wait-for-window.sh" "$pid" '^Dorvane$' "$dir/log" >/dev/null

# The applications on the bus, a line each: their bus name, name and number of windows.
applications() {
    gdbus call --address "$address" --dest org.a11y.atspi.Registry --object-path /org/a11y/atspi/accessible/root \
        --method org.a11y.atspi.Accessible.GetChildren | grep -o "':[0-9.]*'" | tr -d "'" |
        while read -r name; do
            title=$(gdbus call --address "$address" --dest "$name" --object-path /org/a11y/atspi/accessible/root \
                --method org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name | sed "s/^(<'//; s/'>,)\$//")
            windows=$(gdbus call --address "$address" --dest "$name" --object-path /org/a11y/atspi/accessible/root \
                --method org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible ChildCount | tr -dc 0-9)
            echo "$name $title $windows"
        done
}
# Qt's bridge registers once its windows are there; the count is read again after.
has_windows() {
    applications >"$dir/apps" 2>/dev/null && awk '$2 == "dorvane" && $3 > 0' "$dir/apps" | grep -q .
}
wait_until 20 "the program's windows on the accessibility bus" has_windows || { cat "$dir/apps" >&2; exit 1; }
applications >"$dir/apps"
count=$(awk '$2 == "dorvane"' "$dir/apps" | wc -l)
if [ "$count" -ne 1 ]; then
    echo "FAIL: the program is on the accessibility bus $count times:" >&2
    cat "$dir/apps" >&2
    exit 1
fi
echo "on the accessibility bus once, with its windows: $(awk '$2 == "dorvane"' "$dir/apps")"
