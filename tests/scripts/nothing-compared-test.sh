#!/bin/sh
# scripts/release/check-reproducible.sh where it can compare nothing, with no
# dpkg-buildpackage and no Windows Qt: it fails, saying why, rather than pass having
# compared nothing.
# Usage: nothing-compared-test.sh SOURCE_DIR
set -eu
top=$(cd "$1" && pwd)
. "$(dirname "$0")/work-folder.sh"
. "$(dirname "$0")/path-without.sh"

status=0
PATH=$(path_without "$work/bin" dpkg-buildpackage) DORVANE_QT_WINDOWS="$work/no-qt" \
    timeout 300 sh "$top/scripts/release/check-reproducible.sh" >"$work/out" 2>&1 || status=$?
cat "$work/out"
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
    echo "FAIL: with nothing to compare check-reproducible.sh ended with status $status" >&2
    exit 1
fi
for reason in "nothing to compare" "dpkg-buildpackage is missing" "no Windows Qt"; do
    grep -q "$reason" "$work/out" || { echo "FAIL: the output does not say \"$reason\"" >&2; exit 1; }
done
echo "ok: nothing to compare fails, and says why"
