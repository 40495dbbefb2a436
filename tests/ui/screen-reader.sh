#!/bin/sh
# The keyboard road as a screen-reader user goes it: the Orca screen reader
# runs in a private accessibility session, the program is driven by keys alone,
# and every step is checked against what Orca says (its debug file writes each
# utterance as SPEECH OUTPUT: '...'). Runs on the X server of DISPLAY.
# Usage: run-in-xvfb.sh [sh with-openbox.sh] sh screen-reader.sh PROGRAM FI_DAT
set -eu
program=$(readlink -f "$1") fi_dat=$(readlink -f "$2")
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)

work=$(mktemp -d)
bus_pid="" script_pid="" orca_pid="" program_pid=""
# running PID: PID is a process that has not ended (a process that has ended
# but is not yet waited for still answers kill -0).
running() {
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${state#Z}" = "$state" ]
}
# end TARGET: ends TARGET, a process this script started and recorded, or
# as -PGID the process group it leads: TERM, up to 5 s to say goodbye, then KILL.
end() {
    kill -TERM "$1" 2>/dev/null || return 0
    tries=0
    while kill -0 "$1" 2>/dev/null && [ "$tries" -lt 50 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
}
# stop_process PID: ends PID and waits for it; nothing when PID is empty.
stop_process() {
    case $1 in '' | *[!0-9]*) return 0 ;; esac
    end "$1"
    wait "$1" 2>/dev/null || true
}
stop() {
    stop_process "$program_pid"
    # Orca wrote its own PID, as the shell that became it; it is ended only
    # while it is still the child of this script's script(1).
    if [ -n "$script_pid" ] && [ -n "$orca_pid" ] &&
        [ "$(ps -o ppid= -p "$orca_pid" 2>/dev/null | tr -d ' ')" = "$script_pid" ]; then
        stop_process "$orca_pid"
    fi
    stop_process "$script_pid"
    # The session bus leads a process group of its own, which holds what it
    # started on demand (the accessibility bus and its registry): the group
    # is ended while its leader, this script's bus, still holds its number.
    case $bus_pid in
        '' | *[!0-9]*) ;;
        *)
            ! kill -0 "$bus_pid" 2>/dev/null || end "-$bus_pid"
            wait "$bus_pid" 2>/dev/null || true
            ;;
    esac
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

# A home of its own: Orca's settings, the session bus and the accessibility
# bus it finds there are this run's alone. No speech server is reachable, so
# Orca speaks into its debug file only.
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime" "$work/run"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" SPEECHD_ADDRESS="unix_socket:$work/no-speech"
exec 3>"$work/bus"
# In a session of its own, so that it leads the process group of what it starts.
setsid dbus-daemon --session --nofork --nopidfile --print-address=3 >"$work/bus.log" 2>&1 &
bus_pid=$!
exec 3>&-
tries=0
until [ -s "$work/bus" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 100 ] || ! running "$bus_pid"; then
        echo "FAIL: the session bus did not start within 10 s" >&2
        cat "$work/bus.log" >&2
        exit 1
    fi
    sleep 0.1
done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# Orca writes its debug file through a buffer that it empties only when full,
# unless the file is a terminal: given the terminal of script(1), which copies
# all to a file at once, it writes each line as it goes.
speech="$work/orca.debug"
script -q -f -c "echo \$\$ >'$work/orca.pid'; exec orca --replace --debug-file=/dev/tty" "$speech" \
    </dev/null >/dev/null 2>&1 &
script_pid=$!

# said: what Orca has said so far, one utterance a line, trailing blanks left out.
said() {
    sed -n "s/^.* - SPEECH OUTPUT: '\(.*[^ ]\) *' *[[{].*$/\1/p" "$speech" 2>/dev/null || true
}
# hear LINE...: waits until Orca has said each LINE, in this order, after what
# was heard before; up to HEAR_SECONDS for each (Orca is slow to start on a
# busy machine).
heard=0
hear() {
    for line in "$@"; do
        tries=0
        while :; do
            at=$(said | awk -v from="$heard" -v want="$line" 'NR > from && $0 == want { print NR; exit }')
            [ -z "$at" ] || break
            tries=$((tries + 1))
            if ! running "$script_pid"; then
                echo "FAIL: Orca ended before it said \"$line\"; it said:" >&2
                said | sed 's/^/    /' >&2
                exit 1
            fi
            if [ "$tries" -ge $((HEAR_SECONDS * 10)) ]; then
                echo "FAIL: Orca did not say \"$line\"; after the last step it said:" >&2
                said | tail -n +"$((heard + 1))" | sed 's/^/    /' >&2
                exit 1
            fi
            sleep 0.1
        done
        heard=$at
    done
}
HEAR_SECONDS=120
hear "Screen reader on."
orca_pid=$(cat "$work/orca.pid")

cp "$fi_dat" "$work/run/Fi.dat"
cd "$work/run"
LANG=C.UTF-8 QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" </dev/null >"$work/program.log" 2>&1 &
program_pid=$!
main=$(sh "$scripts/wait-for-window.sh" "$program_pid" '^Dorvane$' "$work/program.log")
hear "Dorvane frame." "Speed [km/h]: text."
HEAR_SECONDS=15

# Each step: where the keys go (main: the main window, given the keyboard
# first, as bare X has no window manager to give it back; -: whichever window
# has it; back: whichever has it, and the main window is given the keyboard
# back after them), the keys (xdotool's names), then what Orca says, in order. A line
# starting with ! is a command run in the program's folder.
# Conditions: second class road, wet, threadbare gears, Ke 2.54, 73 km/h; on
# the sample table 177.63 m, which proves the choices. What Orca says of a
# radio button passed over quickly depends on its speed, so it is not checked.
# The columns lined up for reading; the blanks around the bars are no part of them.
sed 's/ *| */|/g; s/ *$//' >"$work/steps" <<'STEPS'
# where | keys                 | what Orca says
main    | Return               | dorvane dialog There is no any input data.|OK push button.
back    | Return               | Speed [km/h]: text.
main    | alt+d                | Road category.
-       | r                    | Category dialog.|OK push button.
back    | Down Down Return     | Speed [km/h]: text.
main    | alt+d                | Road category.
-       | g Return             | Gears dialog.|OK push button.
back    | Left Return          | Speed [km/h]: text.
main    | alt+d                | Road category.
-       | g g Return           | Going dialog.|OK push button.
back    | Right Right O        | Speed [km/h]: text.
main    | alt+d                | Road category.
-       | k                    | Ke dialog.|Ke editable combo box.
back    | 2 period 5 4 Return  | Speed [km/h]: text.
main    | 7 3 Return           | notification Result [meters]: 177.63.
main    | Return               | notification Result [meters]: 177.63.
main    | alt+f n              | New.
main    | 7 3                  | 3
!rm Fi.dat
main    | Return               | alert dorvane.|File not found.|OK push button.
back    | Return               | Speed [km/h]: text.
main    | alt+h                | How to ...
-       | Return               | How to ... dialog.|read only text.|To use this program you must follow the next steps:
-       | Tab                  | OK push button.
back    | Return               | Speed [km/h]: text.
main    | alt+h a              | About dialog By Dorvane developers.|OK push button.
back    | Return               | Speed [km/h]: text.
STEPS
while IFS='|' read -r where keys says; do
    case $where in
        '#'* | '') continue ;;
        '!'*) sh -c "${where#!}"; continue ;;
        main) xdotool windowfocus --sync "$main" ;;
    esac
    # shellcheck disable=SC2086
    xdotool key --delay 500 $keys
    [ "$where" != back ] || xdotool windowfocus --sync "$main"
    echo "screen-reader: $keys"
    set -f
    old_ifs=$IFS IFS='|'
    # shellcheck disable=SC2086
    set -- $says
    IFS=$old_ifs
    set +f
    hear "$@"
done <"$work/steps"

# File > Close ends the program.
xdotool windowfocus --sync "$main" key --delay 200 alt+f c
tries=0
while kill -0 "$program_pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "FAIL: File > Close did not end the program" >&2; exit 1; }
    sleep 0.1
done
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status" >&2; cat "$work/program.log" >&2; exit 1; }
echo "screen-reader: the road complete, every step spoken"
