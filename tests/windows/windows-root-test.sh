#!/bin/sh
# The way every Windows step of `make` runs (scripts/windows/windows-root.sh):
# on Debian 13 or later, in a Debian 13 root when the machine is older. The
# step sees this checkout and the cache at their own paths and gives back its
# status; a signal to the caller's process group, as Ctrl-C or a CI runner's
# stop sends it, lets the step clean up after itself, and then nothing of the
# group is left running. Run by `make test-windows` once the root is made.
# Usage: windows-root-test.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
. "$top/scripts/lib/wait-until.sh"
in_root="$top/scripts/windows/windows-root.sh"
cache=${XDG_CACHE_HOME:-$HOME/.cache}/dorvane

pid=""
work=$(mktemp -d)
finish() {
    # dash's kill takes a group as -PID, and no "--".
    [ -z "$pid" ] || kill -KILL "-$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

status=0
sh "$in_root" sh -c '[ -f "$1/CMakeLists.txt" ] && [ -d "$2" ] && exit 7' step "$top" "$cache" || status=$?
[ "$status" -eq 7 ] || fail "a step in the root did not see the checkout and the cache, or lost its status 7 (status $status)"
release=$(sh "$in_root" sh -c '. /etc/os-release && echo "$VERSION_ID"')
[ "${release:-0}" -ge 13 ] 2>/dev/null || fail "the Windows steps run on Debian \"$release\", not 13 or later"
echo "ok: a Windows step runs on Debian $release$(sh "$in_root" --needed && echo ', in the root') and sees the checkout and the cache; its status comes back"

# A command started in the background gets SIGINT ignored, which a terminal's
# foreground job, as Ctrl-C meets it, does not.
setsid env --default-signal=INT sh "$in_root" sh -c \
    'trap "sleep 1; echo cleaned >\"\$1\"; exit 3" INT; echo started >"$2"; sleep 300 & wait' \
    step "$work/cleaned" "$work/started" >"$work/out" 2>&1 &
pid=$!
wait_until 60 "the step to start" [ -f "$work/started" ] || fail "the step never started: $(cat "$work/out")"
kill -INT "-$pid"
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until 30 "the end of the step after SIGINT" ended || fail "the step did not end within 30 s of SIGINT"
status=0
wait "$pid" || status=$?
[ "$status" -eq 3 ] || fail "the step stopped by SIGINT ended with status $status, not its own 3"
[ "$(cat "$work/cleaned" 2>/dev/null)" = cleaned ] || fail "the step stopped by SIGINT did not finish cleaning up"
group_left() { ps -eo pgid=,pid=,args= | awk -v group="$pid" '$1 == group'; }
# The namespace's last process is reaped a moment after the step's status is back.
nothing_left() { [ -z "$(group_left)" ]; }
wait_until 10 "the step's processes to be gone" nothing_left || fail "left running after SIGINT: $(group_left)"
pid=""
echo "ok: a step stopped by SIGINT cleans up, its status comes back, nothing of its group is left"
