#!/bin/sh
# The browser the About window's link starts has the accessibility of the
# desktop it runs on: it does not inherit the switch that keeps GTK's own
# accessibility bridge off inside the program (Qt's GTK theme running).
# Usage: run-in-xvfb.sh sh with-window-manager.sh openbox sh link-environment.sh PROGRAM ADDRESS
#   with XDG_CURRENT_DESKTOP=GNOME and qt6-gtk-platformtheme installed
set -eu
program=$1 address=$2
here=$(dirname "$0")
. "$here/../../scripts/lib/wait-until.sh"
. "$here/started-program.sh"

# A stand-in for the desktop's opener, which writes what it was given and the environment it got.
mkdir "$dir/bin"
cat >"$dir/bin/xdg-open" <<OPENER
#!/bin/sh
env >"$dir/environment"
printf '%s\n' "\$1" >"$dir/opened"
OPENER
chmod +x "$dir/bin/xdg-open"

PATH="$dir/bin:$PATH" "$program" </dev/null >"$dir/log" 2>&1 &
pid=$!
main=$(sh "$here/../../scripts/testing/wait-for-window.sh" "$pid" '^Dorvane$' "$dir/log")
xdotool windowactivate --sync "$main" key alt+h a
about=$(sh "$here/../../scripts/testing/wait-for-window.sh" "$pid" '^About$' "$dir/log")
about_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$about" ]; }
wait_until 20 "the About window to have the keyboard" about_active
# The link's middle, in the window's client area (its label at 184, 46, 113 x 15),
# which xwininfo tells where the X server has it.
x=$(xwininfo -id "$about" | awk '/Absolute upper-left X:/ { print $4 }')
y=$(xwininfo -id "$about" | awk '/Absolute upper-left Y:/ { print $4 }')
xdotool mousemove --sync $((x + 240)) $((y + 53)) click 1
opened() { [ -s "$dir/opened" ]; }
wait_until 20 "the link opened" opened || { cat "$dir/log" >&2; exit 1; }
[ "$(cat "$dir/opened")" = "$address" ] || { echo "FAIL: opened $(cat "$dir/opened"), not $address" >&2; exit 1; }
if grep -q '^NO_AT_BRIDGE=' "$dir/environment"; then
    echo "FAIL: the browser would start with $(grep '^NO_AT_BRIDGE=' "$dir/environment")" >&2
    exit 1
fi
echo "the link opened $address, with the desktop's accessibility"
