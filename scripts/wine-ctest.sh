#!/bin/sh
# Runs CTest over the Windows build under Wine, keeping its output in LOG too.
# Now and then Wine's own server drops a starting program's connection
# ("wine client error"), failing whichever test was starting: after such a
# drop the failed tests run once more, and the output says which.
# Usage: wine-ctest.sh BUILD_DIR LOG [CTEST_ARGUMENT...]
set -u
build=$1 log=$2
shift 2

status=0
ctest --test-dir "$build" --output-on-failure "$@" >"$log" 2>&1 || status=$?
cat "$log"
[ "$status" -ne 0 ] || exit 0
grep -q 'wine client error' "$log" || exit "$status"
echo "== Wine's server dropped a connection; these run once more:"
sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Failed)$/   \1/p' "$log"
exec ctest --test-dir "$build" --output-on-failure --rerun-failed
