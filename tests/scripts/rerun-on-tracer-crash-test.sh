#!/bin/sh
# scripts/testing/rerun-on-tracer-crash.sh over stand-in commands: a command
# whose leak check LeakSanitizer's tracer crashed in runs once more, and its
# second result stands; a leak told, any other failure and a second crash
# stand at once.
# Usage: rerun-on-tracer-crash-test.sh SOURCE_DIR
set -eu
top=$(cd "$1" && pwd)
. "$(dirname "$0")/work-folder.sh"
rerun="$top/scripts/testing/rerun-on-tracer-crash.sh"

# A stand-in command: on its Nth run (counted in its file) it prints what the
# Nth word of its plan says and exits as it says: crash (the tracer's), leak, fail or pass.
cat >"$work/stand-in" <<'STANDIN'
#!/bin/sh
count=$1 plan=$2
runs=$(($(cat "$count" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$count"
what=$(echo "$plan" | cut -d, -f"$runs")
case $what in
    crash) echo "Tracer caught signal 11: addr=0x1"; echo "==1==LeakSanitizer has encountered a fatal error."; exit 1 ;;
    leak) echo "==1==ERROR: LeakSanitizer: detected memory leaks"; echo "Tracer caught signal 11"; echo "LeakSanitizer has encountered a fatal error."; exit 1 ;;
    fail) echo "FAIL: a step"; exit 1 ;;
    skip) exit 77 ;;
    *) echo "all said"; exit 0 ;;
esac
STANDIN

failures=0
# check PLAN STATUS RUNS: the stand-in run under the script ends with STATUS after RUNS runs.
check() {
    rm -f "$work/count"
    status=0
    sh "$rerun" sh "$work/stand-in" "$work/count" "$1" >"$work/out" 2>&1 || status=$?
    runs=$(cat "$work/count")
    if [ "$status" -ne "$2" ] || [ "$runs" -ne "$3" ]; then
        echo "FAIL: plan $1 ended with status $status after $runs runs, expected $2 after $3" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
    fi
}
check pass 0 1
check crash,pass 0 2
check crash,crash 1 2
check crash,fail 1 2
check leak,pass 1 1
check fail,pass 1 1
check skip,pass 77 1
check crash,pass 0 2
grep -q "LeakSanitizer's tracer crashed at the end (status 1), with no leak told; running once more" "$work/out" ||
    { echo "FAIL: the second run is not told" >&2; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "ok: a tracer crash is run once more, and nothing else is"
