#!/bin/sh
# Runs a command; if it fails and what it printed shows that LeakSanitizer's
# own tracer crashed ("Tracer caught signal", "LeakSanitizer has encountered a
# fatal error") and no leak was reported, runs it once more and says so. That
# crash is the sanitizer's stop-the-world tracer failing as it stops the
# program's threads at its end (google/sanitizers#1353), now and then and
# more often on a busy machine: the program had done all it was to do, but
# its leaks were never looked for. A leak, a crash of the program or any other
# failure stands, and so does a failure the second time.
# Usage: rerun-on-tracer-crash.sh COMMAND [ARGUMENT...]
set -u
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# run: the command, its output shown and kept in $work/log, its status in $work/status.
run() {
    { "$@" 2>&1; echo $? >"$work/status"; } | tee "$work/log"
    return "$(cat "$work/status")"
}

tracer_crashed() {
    grep -q 'Tracer caught signal' "$work/log" &&
        grep -q 'LeakSanitizer has encountered a fatal error' "$work/log" &&
        ! grep -q 'LeakSanitizer: detected memory leaks' "$work/log"
}

run "$@" && exit 0
status=$(cat "$work/status")
tracer_crashed || exit "$status"
echo "rerun-on-tracer-crash: LeakSanitizer's tracer crashed at the end (status $status), with no leak told; running once more"
run "$@"
