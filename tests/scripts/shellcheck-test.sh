#!/bin/sh
# Every shell script of the project (*.sh under scripts/, tests/ and
# packaging/, found now, so that a new one is checked too) passes shellcheck
# at warning level. An exception stands where it is needed, as a shellcheck
# directive with its reason; .shellcheckrc lets each script's sourced files
# be checked with it.
# Usage: shellcheck-test.sh SOURCE_DIR
set -eu
cd "$1"
if ! command -v shellcheck >/dev/null 2>&1; then
    echo "FAIL: shellcheck is missing (Debian package shellcheck, scripts/setup/install-deps.sh)" >&2
    exit 1
fi
count=$(find scripts tests packaging -name '*.sh' -type f | wc -l)
[ "$count" -gt 0 ] || { echo "FAIL: no scripts found under $(pwd)" >&2; exit 1; }
status=0
find scripts tests packaging -name '*.sh' -type f -exec shellcheck --severity=warning {} + || status=$?
echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p'), warning level: $count scripts, $([ "$status" -eq 0 ] && echo clean || echo "warnings above")"
exit "$status"
