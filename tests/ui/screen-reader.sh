#!/bin/sh
# The keyboard road as a screen-reader user goes it, on a desktop put together
# as a real one is: a session bus with the system's service files, from which
# the accessibility bus and its registry start on demand; the Orca screen
# reader started first; the program started afterwards from the folder of its
# Fi.dat, with no accessibility variables set; the window manager of DISPLAY
# handing the keyboard back as windows close, with nobody moving the focus by
# hand. Keys come PAUSE seconds apart (0.6, or 0.25 as a fast typist's do)
# and typed text at 150 ms a character, and every
# step is checked against what Orca says (its debug file writes each utterance
# as SPEECH OUTPUT: '...'). Chords are made as CHORDS says: held, Alt or Shift
# held 80 ms before the letter, as hands make them; or instant, both within a
# few milliseconds, as on-screen keyboards and macro tools send them.
# The result reaches Orca as ANNOUNCED says: as an announcement (Qt 6.8 and
# later), which Orca says as it is, or as a notification, which Orca says
# with its role ("notification Result [meters]: ...").
# A window's focused control is heard when Orca says it, or when Orca moves
# to it without a word: Orca 48 takes a key from the X server and asks the
# program about it, and a program slowed by the sanitizers or by a busy
# machine answers once the window the key opened is up; Orca then moves its
# focus to that window's control silently (Orca 49 no longer does, and Orca 43
# never did). Such a move, as Orca's log writes it, counts for the rest of the
# step when it is to the control the step expects, by name and role.
# Usage: run-in-xvfb.sh sh with-openbox.sh sh screen-reader.sh PROGRAM FI_DAT held|instant announcement|notification [PAUSE]
set -eu
program=$(readlink -f "$1") fi_dat=$(readlink -f "$2") chords=$3 announced=$4 pause=${5:-0.6}
case $chords in held | instant) ;; *) echo "screen-reader.sh: CHORDS must be held or instant, not $chords" >&2; exit 2 ;; esac
case $announced in
    announcement | notification) ;;
    *) echo "screen-reader.sh: ANNOUNCED must be announcement or notification, not $announced" >&2; exit 2 ;;
esac
case $pause in
    '' | *[!0-9.]* | *.*.*) echo "screen-reader.sh: PAUSE is seconds, such as 0.6, not $pause" >&2; exit 2 ;;
esac
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
. "$scripts/lib/wait-until.sh"
# Orca allows one Orca a user on the whole machine: one starting looks for
# another of its user (pgrep -u UID -x orca) and refuses to start beside it,
# and `orca --replace` kills every other one with SIGKILL. So the test's Orca
# runs in a PID namespace of its own (alone.sh), where it sees no Orca but
# itself: it starts beside the user's own and never touches it. Where no such
# namespace can be made, the test is skipped.
if ! why=$(sh "$scripts/testing/alone.sh" true 2>&1); then
    echo "SKIP: beside another Orca of this user, the test's Orca would refuse to start; ${why:-alone.sh failed}"
    exit 77
fi
# A desktop sets none of these: Qt finds the screen reader through the bus.
unset QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON NO_AT_BRIDGE

work=$(mktemp -d)
bus_pid="" script_pid="" orca_pid="" program_pid=""
# running PID: PID is a process that has not ended (a process that has ended
# but is not yet waited for still answers kill -0).
running() {
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [ "${state#Z}" = "$state" ]
}
# gone TARGET: whether kill reaches nothing of TARGET any more.
gone() { ! kill -0 "$1" 2>/dev/null; }
# end TARGET: ends TARGET, a process this script started and recorded, or
# as -PGID the process group it leads: TERM, up to 5 s to say goodbye, then KILL.
end() {
    kill -TERM "$1" 2>/dev/null || return 0
    wait_until 5 "the end of $1 after TERM" gone "$1" || true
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
    # Orca's unshare(1) wrote its own PID, as the shell that became it; it is
    # ended only while it is still the child of this script's script(1). It
    # keeps a TERM of its own until its child has ended (util-linux 2.39 and
    # later), so the TERM goes to that child, Orca's shell, which hands it to
    # Orca; when the namespace has not ended 5 s later, unshare(1) is killed,
    # and everything in the namespace with it.
    if [ -n "$script_pid" ] && [ -n "$orca_pid" ] &&
        [ "$(ps -o ppid= -p "$orca_pid" 2>/dev/null | tr -d ' ')" = "$script_pid" ]; then
        first=$(ps -o pid= --ppid "$orca_pid" | tr -d ' ')
        [ -z "$first" ] || kill -TERM "$first" 2>/dev/null || true
        wait_until 5 "the end of Orca after TERM" gone "$orca_pid" || true
        kill -KILL "$orca_pid" 2>/dev/null || true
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
no_bus() {
    echo "FAIL: the session bus did not start within 10 s" >&2
    cat "$work/bus.log" >&2
    exit 1
}
# bus_address_written: whether the bus has written its address; fails at once
# if it has ended.
bus_address_written() {
    [ -s "$work/bus" ] && return 0
    running "$bus_pid" || no_bus
    return 1
}
wait_until 10 "the session bus's address" bus_address_written || no_bus
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

# Orca writes its debug file through a buffer that it empties only when full,
# unless the file is a terminal: given the terminal of script(1), which copies
# all to a file at once, it writes each line as it goes. It runs in the PID
# namespace made above, under a shell that writes down how it ended: the
# namespace's first process, which gets only the signals it has a handler
# for, and hands Orca those that end it.
speech="$work/orca.debug"
cat >"$work/orca.sh" <<'ORCA'
orca --debug-file=/dev/tty &
orca=$!
trap 'kill -TERM "$orca" 2>/dev/null' TERM INT HUP
# A wait cut short by a signal is waited again, while Orca runs.
until
    status=0
    wait "$orca" || status=$?
    [ "$status" -le 128 ] || ! kill -0 "$orca" 2>/dev/null
do :; done
echo "$status" >"$1"
ORCA
script -q -f -c "echo \$\$ >'$work/orca.pid'; exec sh '$scripts/testing/alone.sh' sh '$work/orca.sh' '$work/orca.status'" \
    "$speech" </dev/null >/dev/null 2>&1 &
script_pid=$!

# said: what Orca has said so far, one utterance a line, trailing blanks left
# out; and each silent move of its focus from a dialog or alert to a control
# in it, as "moved to ROLE: NAME" (Orca writes a control with no name as its
# role alone, "[text]").
said() {
    moved='s/^.* - FOCUS MANAGER: Changing locus of focus from \[\(dialog\|alert\): [^]]*\] to \[\([^]:]*\)\(: '"'"'\(.*\)'"'"'\)\{0,1\}\]\. Notify: False[[:space:]]*$/moved to \2: \4/p'
    sed -n -e "s/^.* - SPEECH OUTPUT: '\(.*[^ ]\) *' *[[{].*$/\1/p" -e "$moved" "$speech" 2>/dev/null || true
}
# hear LINE...: waits until Orca has said each LINE, in this order, after what
# was heard before; up to HEAR_SECONDS for each (Orca is slow to start on a
# busy machine).
heard=0 moved_steps=0
# said_at LINE: the number of the first line LINE that Orca said after what
# was heard before, if any. The lines are written as Orca 43 (Debian 12) says
# them; Orca 48 (Debian 13) names a push button "button", leaves out some
# final full stops ("Dorvane frame") and says an editable combo box's text
# after its role ("Ke editable combo box Ke."); Orca 51 (Debian 14) says too
# the main window by its title alone ("Dorvane") and joins an ellipsis to the
# word before it ("How to... dialog" for the window "How to ..."). Each
# wording counts.
said_at() {
    said | awk -v from="$heard" -v want="$1" '
        function worded(line) {
            gsub(/push button/, "button", line)
            gsub(/ \.\.\./, "...", line)
            sub(/\.$/, "", line)
            sub(/ frame$/, "", line)
            sub(/ editable combo box .*$/, " editable combo box", line)
            return line
        }
        # A move to the control: its name first (none for a text) and the
        # last word of its role last, as "OK push button." and "read only text." are.
        function moved_to(line, want,   role, name, n, words) {
            role = line; sub(/^moved to /, "", role); sub(/: .*$/, "", role)
            name = line; sub(/^moved to [^:]*: /, "", name)
            n = split(role, words, " ")
            want = worded(want)
            return (name == "" || index(want, name " ") == 1) && want ~ (" " words[n] "$")
        }
        NR > from && (worded($0) == worded(want) || ($0 ~ /^moved to / && moved_to($0, want))) { print NR; exit }'
}
# orca_ended LINE: says how Orca ended before it said LINE, and fails. Orca
# kills itself only after writing why; nothing of this test kills it before
# the end. A process of the same user outside the namespace still sees it,
# and `orca --replace` there kills it.
orca_ended() {
    status=$(cat "$work/orca.status" 2>/dev/null) || status=""
    own=$(grep -a -m 1 -o -e 'TIMEOUT: something has hung.*' -e 'Exception starting ATSPI registry.*' "$speech") || own=""
    case $status in
        '') echo "FAIL: Orca's namespace ended from outside before Orca said \"$1\"" ;;
        137)
            if [ -n "$own" ]; then
                echo "FAIL: Orca killed itself (SIGKILL) before it said \"$1\", having written: $own"
            else
                echo "FAIL: Orca was killed from outside (SIGKILL) before it said \"$1\"," \
                    "as an \`orca --replace\` of the same user (uid $(id -u)) anywhere on the machine kills every other Orca of that user"
            fi
            ;;
        *)
            if [ "$status" -gt 128 ]; then
                echo "FAIL: Orca was ended from outside by SIG$(kill -l "$((status - 128))") before it said \"$1\""
            else
                echo "FAIL: Orca exited with status $status before it said \"$1\"; its last lines:"
                grep -a -v ' - SPEECH OUTPUT: ' "$speech" | tail -n 5 | sed 's/^/    /'
            fi
            ;;
    esac
    if [ -z "$(said)" ]; then
        echo "Orca said nothing."
    else
        echo "Orca said:"
        said | sed 's/^/    /'
    fi
}
# said_after_heard LINE: whether Orca has said LINE after what was heard
# before; fails at once if Orca has ended.
said_after_heard() {
    [ -z "$(said_at "$1")" ] || return 0
    if ! running "$script_pid"; then
        orca_ended "$1" >&2
        exit 1
    fi
    return 1
}
hear() {
    for line in "$@"; do
        if ! wait_until "$HEAR_SECONDS" "Orca to say \"$line\"" said_after_heard "$line"; then
            echo "FAIL: Orca did not say \"$line\"; after the last step it said:" >&2
            said | tail -n +"$((heard + 1))" | sed 's/^/    /' >&2
            exit 1
        fi
        # What Orca said only grows: the line found by the wait is found again.
        heard=$(said_at "$line")
        found=$(said | sed -n "${heard}p")
        case $found in
            "moved to "*)
                echo "screen-reader: Orca ${found%: }, without a word"
                moved_step=1 moved_steps=$((moved_steps + 1))
                return 0
                ;;
        esac
    done
}
HEAR_SECONDS=120
hear "Screen reader on."
orca_pid=$(cat "$work/orca.pid")

cp "$fi_dat" "$work/run/Fi.dat"
cd "$work/run"
LANG=C.UTF-8 "$program" </dev/null >"$work/program.log" 2>&1 &
program_pid=$!
main=$(sh "$scripts/testing/wait-for-window.sh" "$program_pid" '^Dorvane$' "$work/program.log")
hear "Dorvane frame." "Speed [km/h]: text."
HEAR_SECONDS=15

# chord KEYS: a chord such as alt+d, made as CHORDS says.
chord() {
    if [ "$chords" = instant ]; then
        xdotool key "$1"
    else
        xdotool keydown "${1%%+*}"
        sleep 0.08
        xdotool key "${1#*+}"
        xdotool keyup "${1%%+*}"
    fi
}
# click_calculate: a click on Calculate, at 200,96 (75 x 25) in the client
# area, which fills the window below the menu bar and is 128 pixels high.
click_calculate() {
    height=$(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p')
    xdotool mousemove --window "$main" 237 $((height - 128 + 108)) click 1
}
# press KEY...: each key (xdotool's names), chord, text typed (type:TEXT) or
# click (click:Calculate), PAUSE seconds after the one before, wherever the keyboard is.
press() {
    for key in "$@"; do
        sleep "$pause"
        case $key in
            type:*) xdotool type --delay 150 "${key#type:}" ;;
            click:Calculate) click_calculate ;;
            *+*) chord "$key" ;;
            *) xdotool key "$key" ;;
        esac
    done
}

# Each step: the keys, then what Orca says, in order; the next step starts
# once it is said, as a listener goes on once the reader has spoken. Within a
# step the keys do not wait for Orca, and a busy Orca skips what a later key
# has made stale (the menu items passed on the way), so the items are heard
# where a step ends in the open menu. A line starting with ! is a command run
# in the program's folder.
# Alt alone puts the menu bar in its keyboard mode and Alt again ends it; in
# it, Right moves to Data and Return opens it.
# Conditions: second class road, threadbare gears, wet, Ke 2.54, 73 km/h; on
# the sample table 177.63 m, which proves the choices. What Orca says of a
# radio button passed over quickly depends on its speed, so it is not checked.
# The columns lined up for reading; the blanks around the bars are no part of them.
sed 's/ *| */|/g; s/ *$//' >"$work/steps" <<'STEPS'
# keys                    | what Orca says
Return                    | dorvane dialog There is no any input data.|OK push button.
Return                    | Speed [km/h]: text.
alt alt Return            | dorvane dialog There is no any input data.|OK push button.
Return                    | Speed [km/h]: text.
alt Right Return          | Road category.
Return                    | Category dialog.|OK push button.
Down Down Return          | Speed [km/h]: text.
alt+d Down Return         | Gears dialog.|OK push button.
Left Return               | Speed [km/h]: text.
alt+d Down Down Return    | Going dialog.|OK push button.
Right Right O             | Speed [km/h]: text.
alt+d Up Return           | Ke dialog.|Ke editable combo box.
type:2.54 Return          | Speed [km/h]: text.
type:73 Return            | notification Result [meters]: 177.63.
Tab                       | Calculate push button.
space                     | notification Result [meters]: 177.63.
shift+Tab                 | Speed [km/h]: text.
click:Calculate           | notification Result [meters]: 177.63.
shift+Tab                 | Speed [km/h]: text.
alt+h                     | How to ...
Return                    | How to ... dialog.|read only text.|To use this program you must follow the next steps:
Tab Return                | OK push button.|Speed [km/h]: text.
alt+h a                   | About dialog By Dorvane developers.|OK push button.
Return                    | Speed [km/h]: text.
alt+f n                   | New.
alt+d r                   | Category dialog.
Return                    | Speed [km/h]: text.
type:73                   | 3
!rm Fi.dat
Return                    | alert dorvane.|File not found.|OK push button.
Return                    | Speed [km/h]: text.
STEPS
while IFS='|' read -r keys says; do
    case $keys in
        '#'* | '') continue ;;
        '!'*) sh -c "${keys#!}"; continue ;;
    esac
    # shellcheck disable=SC2086 # the keys are words
    press $keys
    echo "screen-reader: $keys"
    set -f
    old_ifs=$IFS IFS='|'
    # shellcheck disable=SC2086 # the utterances are split at the bars
    set -- $says
    IFS=$old_ifs
    set +f
    moved_step=0
    for line in "$@"; do
        # The rest of a step whose control Orca moved to silently.
        [ "$moved_step" = 0 ] || continue
        # The result as an announcement: its text alone, as it is.
        case $announced:$line in
            announcement:"notification Result "*) line=${line#notification }; line=${line%.} ;;
        esac
        hear "$line"
    done
done <"$work/steps"

# File > Close ends the program.
press alt+f c
ended() { ! running "$1"; }
wait_until 10 "the program's end" ended "$program_pid" ||
    { echo "FAIL: File > Close did not end the program within 10 s" >&2; exit 1; }
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status" >&2; cat "$work/program.log" >&2; exit 1; }
if [ "$moved_steps" -eq 0 ]; then
    echo "screen-reader: the road complete with $chords chords, every step spoken"
else
    echo "screen-reader: the road complete with $chords chords; $moved_steps steps' controls moved to without a word"
fi
