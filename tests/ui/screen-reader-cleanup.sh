#!/bin/sh
# The clean-up of screen-reader.sh signals only what it started: the test is
# started again and again with one of its steps made to fail (the commands it
# runs replaced by failing stand-ins on PATH), inside a PID namespace of its
# own, whose first process is this script. Each run must fail, signal neither
# this script (the namespace's PID 1, which fails on any TERM, INT or HUP it
# is sent) nor a process this script started beforehand, and leave no process
# of its own behind. One more run has its Orca killed from this script, from
# outside Orca's own namespace, as `orca --replace` kills it; that run must
# also say so.
# Usage: sh screen-reader-cleanup.sh SCREEN_READER_SH (exits 77, skipped,
# where alone.sh can make no namespace)
set -eu
tested=$(readlink -f "$1")
. "$(dirname "$tested")/../../scripts/lib/wait-until.sh"

if [ "${SCREEN_READER_CLEANUP_INSIDE:-}" != 1 ]; then
    alone="$(dirname "$tested")/../../scripts/testing/alone.sh"
    if ! why=$(sh "$alone" true 2>&1); then
        echo "SKIP: ${why:-alone.sh failed}"
        exit 77
    fi
    SCREEN_READER_CLEANUP_INSIDE=1 exec sh "$alone" sh "$0" "$tested"
fi

# From here on this is PID 1 of the namespace, and everything in it is this
# test's. A signal to it ends it (and with it everything in the namespace),
# saying which run sent it, unless it came from outside.
work=$(mktemp -d)
step=""
finish() {
    rm -rf "$work"
}
trap finish EXIT
for signal in TERM INT HUP; do
    # shellcheck disable=SC2064 # the signal's name is meant to be fixed now
    trap "echo \"FAIL: this test was sent $signal (with \${step:-no} step failing)\"; exit 1" "$signal"
done
sleep 600 &
bystander=$!

# stand_in NAME BODY: a command NAME on the PATH of the next run, running BODY.
stand_in() {
    printf '#!/bin/sh\n%s\n' "$2" >"$stand_ins/$1"
    chmod +x "$stand_ins/$1"
}
# A program that lives for a while, but never shows a window.
printf '#!/bin/sh\nexec sleep 3\n' >"$work/windowless"
chmod +x "$work/windowless"
: >"$work/Fi.dat"

# run_tested: the next run of the test, its output in its log.
run_tested() {
    PATH="$stand_ins:$PATH" sh "$tested" "$program" "$work/Fi.dat" held notification >"$work/$step.log" 2>&1
}
# silent_orca: the number of the stand-in Orca of the killed run, once it runs.
silent_orca() {
    ps -eo pid=,args= | awk '$2 == "sleep" && $3 == 601 { print $1; found = 1 } END { exit !found }'
}

failures=0
for step in mktemp dbus-daemon script orca killed program window; do
    stand_ins="$work/stand-ins-$step"
    mkdir -p "$stand_ins"
    program=/bin/false
    # Orca needs an X server and the accessibility bus: a stand-in says the
    # first words Orca says, as Orca's debug file has them, and waits.
    stand_in orca "echo \"speech - SPEECH OUTPUT: 'Screen reader on.' [\"; exec sleep 600"
    case $step in
        mktemp | dbus-daemon | script | orca) stand_in "$step" 'exit 1' ;;
        # An Orca that says nothing, until it is killed.
        killed) stand_in orca 'exec sleep 601' ;;
        program) ;;
        # The program lives, but no window of it is ever found.
        window)
            program="$work/windowless"
            stand_in xdotool 'exit 1'
            ;;
    esac
    what="$step failing"
    [ "$step" != killed ] || what="Orca killed from outside"
    status=0
    if [ "$step" = killed ]; then
        run_tested &
        run=$!
        if orca=$(wait_until 30 "the silent Orca" silent_orca); then
            kill -KILL "$orca"
        fi
        wait "$run" || status=$?
    else
        run_tested || status=$?
    fi
    # Whatever the clean-up left behind is a child of this script now.
    ps -o pid=,args= --ppid 1 >"$work/children"
    left=$(awk -v bystander="$bystander" '$1 != bystander && $2 != "ps"' "$work/children")
    problem=""
    [ "$status" -ne 0 ] || problem="it did not fail"
    kill -0 "$bystander" 2>/dev/null || problem="it ended a process it did not start"
    [ -z "$left" ] || problem="it left processes behind: $left"
    if [ "$step" = killed ] && ! grep -q "^FAIL: Orca was killed from outside (SIGKILL)" "$work/$step.log"; then
        problem="it did not say that Orca was killed from outside"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: with $what, $problem; it said:"
        sed 's/^/    /' "$work/$step.log"
        failures=$((failures + 1))
        # A bystander ended, or processes left, would spoil the next runs.
        for pid in $(echo "$left" | awk '{ print $1 }'); do
            kill -KILL "$pid" 2>/dev/null || true
        done
        kill -0 "$bystander" 2>/dev/null || { sleep 600 & bystander=$!; }
    else
        echo "screen-reader-cleanup: with $what, it failed and ended only its own processes"
    fi
done
kill "$bystander"
[ "$failures" -eq 0 ]
