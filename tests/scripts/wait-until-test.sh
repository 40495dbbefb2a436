#!/bin/sh
# scripts/lib/wait-until.sh: wait_until gives up after its time, ends a try
# that hangs (saying what it ended) without touching the script's other
# processes, and keeps what its callers rely on: a command's output reaches
# them, a function that exits ends the script, set -e stays off inside the
# command, and nothing the wait started outlives it.
# Each case is a script of its own in a session of its own (its process group
# is then its own to look at), bounded so that a hang fails the case.
# Usage: wait-until-test.sh SOURCE_DIR
set -eu
top=$(cd "$1" && pwd)
. "$(dirname "$0")/work-folder.sh"

failures=0
fail() {
    echo "FAIL: $case_name: $*" >&2
    sed 's/^/    out: /' "$work/out" >&2
    sed 's/^/    err: /' "$work/err" >&2
    failures=$((failures + 1))
}

# check NAME STATUS OUT ERR BODY: BODY, run by sh after wait-until.sh is
# sourced (with $work for its files), ends with STATUS within 30 s, and
# writes lines matching the extended regular expressions OUT on standard
# output and ERR on standard error (empty: anything).
check() {
    case_name=$1
    status=0
    rm -f "$work/case"
    # shellcheck disable=SC2016  # for the case's shell
    timeout -s KILL 30 setsid sh -c 'echo $$ >"$2/case"; . "$1"; work=$2; shift 2; eval "$1"' case \
        "$top/scripts/lib/wait-until.sh" "$work" "$5" >"$work/out" 2>"$work/err" || status=$?
    # A case that ran out of time (killed: 137) leaves the rest of its
    # session behind: its process group, which this test made, goes too.
    if [ "$status" -eq 137 ]; then
        [ ! -s "$work/case" ] || kill -KILL "-$(cat "$work/case")" 2>/dev/null || :
        fail "did not end within 30 s: the wait was not bounded"
        return 0
    fi
    [ "$status" -eq "$2" ] || { fail "ended with status $status, not $2"; return 0; }
    [ -z "$3" ] || grep -Eq -- "$3" "$work/out" || fail "standard output has no line like \"$3\""
    [ -z "$4" ] || grep -Eq -- "$4" "$work/err" || fail "standard error has no line like \"$4\""
}

# gone PID: whether process PID has ended (within a second), waited for or
# not yet: its last parent may be slow to wait for it.
gone() {
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 0
        stat=${stat##*) }
        [ "${stat%% *}" != Z ] || return 0
        sleep 0.1
    done
    return 1
}

# What the cases share: a try that hangs in a program, its number in
# $work/hung; and "left:" with the other processes of the case's process
# group (the case's shell leads it), read by the shell itself.
hang='hang() { sh -c "echo \$\$ >\"\$1\"; exec sleep 600" hang "$work/hung"; }'
# shellcheck disable=SC2016  # for the case's shell
left='left() {
    printf "left:"
    for p in /proc/[0-9]*; do
        { read -r s <"$p/stat"; } 2>/dev/null || continue
        set -- ${s##*) }
        [ "$3" != $$ ] || [ "${p#/proc/}" = $$ ] || printf " %s" "$s"
    done
    echo
}'

check "succeeds at once" 0 "^waited$" "" \
    'wait_until 5 "nothing" true; echo waited'
check "never succeeds" 124 "" "^TIMED OUT: waited 1 s for a thing that never comes$" \
    'wait_until 1 "a thing that never comes" false'
check "succeeds at the third try" 0 "^tries: 3$" "" \
    'echo 0 >"$work/count"
     third() { n=$(($(cat "$work/count") + 1)); echo "$n" >"$work/count"; [ "$n" -ge 3 ]; }
     wait_until 5 "the third try" third; echo "tries: $(cat "$work/count")"'

rm -f "$work/hung"
check "a try that hangs" 124 "" "^TIMED OUT: a try of hang for a stuck server did not end within 2 s; ended it and what it ran:.* sleep" \
    "$hang"'; wait_until 2 "a stuck server" hang'
[ ! -s "$work/hung" ] || gone "$(cat "$work/hung")" || fail "the hung program is still running"

check "a try that hangs, in a command substitution" 124 "" "^TIMED OUT: a try of hang .* ended it" \
    "$hang"'; found=$(wait_until 1 "a stuck server" hang)'

check "a try that hangs beside the script's own processes" 0 "^still running$" "TIMED OUT: a try of hang" \
    "$hang"'; sleep 600 & mine=$!
     wait_until 1 "a stuck server" hang || :
     kill -0 "$mine" && echo "still running"; kill "$mine"'

check "what the command prints reaches the caller" 0 "^found window 42$" "" \
    'window() { echo 42; }; id=$(wait_until 5 "a window" window); echo "found window $id"'

check "a function that exits ends the script" 3 "^its own clean-up ran$" "^no server any more$" \
    'trap "echo its own clean-up ran" EXIT
     ended() { echo "no server any more" >&2; exit 3; }
     wait_until 5 "a server" ended; echo "went on"'
grep -q "went on" "$work/out" && fail "the script went on after the function exited"

check "set -e stays off inside the command" 0 "^went on$" "" \
    'set -e; f() { false; echo "went on"; }; wait_until 5 "f" f'

check "nothing of the wait outlives it" 0 "^left:$" "" \
    "$left"'; slow() { sleep 0.35; }; wait_until 5 "a slow try" slow; left'
check "nothing of the wait outlives a function that exits" 1 "^left:$" "" \
    "$left"'; trap left EXIT; ended() { sleep 0.35; exit 1; }; wait_until 5 "an ending try" ended'

[ "$failures" -eq 0 ] || exit 1
echo "ok: wait_until bounds the wait and each try, and keeps its callers' ways"
