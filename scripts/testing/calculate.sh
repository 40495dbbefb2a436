#!/bin/sh
# Starts Dorvane by the shell command LINE under a private Xvfb, waits for the
# "Dorvane" window, then makes one calculation with the keyboard as a user
# would (the four conditions from the Data menu, a speed, Enter) and compares
# the result with the distance worked out here from the table FI_DAT, the one
# the program is to read:
#   Distance = Ke * Speed^2 / (254 * phi), two decimals, the locale's separator.
# scripts/setup/check-fresh.sh runs it on the README's run line, in the clone;
# debian/tests/menu-entry on the installed menu entry's command and folder.
# Usage: calculate.sh LINE FI_DAT
set -eu
run_line=$1 table=$2

here=$(cd "$(dirname "$0")" && pwd)
work=""
trap '[ -z "$work" ] || rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
work=$(mktemp -d)

# The conditions chosen below: second class road, wet, threadbare gears, so
# phi is the table's 18th value; Ke 2.54, a speed of 73 km/h.
ke=2.54 speed=73 phi_index=18
phi=$(awk -v want="$phi_index" 'NF { n++ } n == want && NF { print $1; exit }' "$table")
separator=$(locale decimal_point)
expected=$(awk -v ke="$ke" -v v="$speed" -v phi="$phi" 'BEGIN { printf "%.2f", ke * v * v / (254 * phi) }' |
    tr . "$separator")
echo "calculate: expecting $ke * $speed^2 / (254 * $phi) = $expected (decimal separator \"$separator\")"

# The probe reports what the result field shows; it reads only.
# shellcheck disable=SC2046
g++ -std=c++20 -shared -fPIC -O1 -o "$work/result-probe.so" "$here/result-probe.cpp" \
    $(pkg-config --cflags --libs Qt6Widgets)

# shellcheck disable=SC2016
sh "$here/run-in-xvfb.sh" sh -c '
    set -eu
    run_line=$1 work=$2 expected=$3 ke=$4 speed=$5 separator=$6 here=$7 table=$8
    : >"$work/results"
    # In a session of its own, so that the line and all it starts end together.
    DORVANE_RESULT_PROBE="$work/results" LD_PRELOAD="$work/result-probe.so" \
        setsid sh -c "$run_line" </dev/null >"$work/run.log" 2>&1 &
    pid=$!
    trap "kill -TERM -$pid 2>/dev/null || true; sleep 1; kill -KILL -$pid 2>/dev/null || true" EXIT
    trap "exit 130" INT TERM
    . "$here/../lib/wait-until.sh"
    # focus WINDOW: gives it the keyboard, or fails saying so.
    focus() {
        timeout 30 xdotool windowfocus --sync "$1" ||
            { echo "calculate: FAIL: window $1 did not take the keyboard within 30 s" >&2; exit 1; }
    }

    main=$(sh "$here/wait-for-window.sh" "$pid" "^Dorvane\$" "$work/run.log")
    echo "calculate: window \"Dorvane\" is up ($main)"

    # closed NAME: whether no visible window is named NAME.
    closed() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
    # keys: xdotool key names from letters: a digit or letter stays, the
    # separator becomes its key name.
    keys() { echo "$*" | sed "s/\\./period/g; s/,/comma/g"; }
    # choose MENU_KEYS CAPTION DIALOG_KEYS: a dialog of the Data menu, the keys
    # pressed in it, and its closing.
    choose() {
        # Bare Xvfb has no window manager to give the main window the keyboard back.
        focus "$main"
        xdotool key alt+d
        sleep 0.3
        # shellcheck disable=SC2086
        xdotool key --delay 100 $1
        dialog=$(timeout 30 xdotool search --sync --onlyvisible --name "$2" | head -n 1)
        [ -n "$dialog" ] || { echo "calculate: FAIL: no window $2" >&2; exit 1; }
        focus "$dialog"
        # shellcheck disable=SC2086
        xdotool key --delay 100 $3
        wait_until 10 "the window $2 to close" closed "$2" || { echo "calculate: FAIL: $2 stayed open" >&2; exit 1; }
        echo "calculate: chose in $2 with: $3"
    }
    choose r "^Category\$" "Down Down Return"              # second class road
    choose "g Return" "^Gears\$" "Left Return"             # threadbare gears
    choose "g g Return" "^Going\$" "Right Right O"         # wet
    choose k "^Ke\$" "$(keys 2 "$separator" 5 4) Return"   # 2.54 in the locale
    focus "$main"
    # shellcheck disable=SC2046
    xdotool key --delay 100 $(echo "$speed" | sed "s/./& /g") Return

    wait_until 10 "a result" test -s "$work/results" ||
        { echo "calculate: FAIL: no result shown; the program said:" >&2; cat "$work/run.log" >&2; exit 1; }
    result=$(tail -n 1 "$work/results")
    if [ "$result" != "$expected" ]; then
        echo "calculate: FAIL: Ke $ke, speed $speed gave \"$result\", expected \"$expected\"" >&2
        exit 1
    fi
    echo "calculate: Ke $ke, speed $speed km/h on $table: \"$result\" m, as expected"
' calculate "$run_line" "$work" "$expected" "$ke" "$speed" "$separator" "$here" "$table"
