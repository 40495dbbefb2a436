#!/bin/sh
# Every shell script of the project (*.sh under scripts/, tests/ and
# packaging/, and the autopkgtest scripts in debian/tests/, found now, so that
# a new one is checked too) passes shellcheck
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
project_scripts() {
    find scripts tests packaging -name '*.sh' -type f
    find debian/tests -type f ! -name control
}
count=$(project_scripts | wc -l)
[ "$count" -gt 0 ] || { echo "FAIL: no scripts found under $(pwd)" >&2; exit 1; }
status=0
project_scripts | xargs shellcheck --severity=warning || status=$?
echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p'), warning level: $count scripts, $([ "$status" -eq 0 ] && echo clean || echo "warnings above")"
exit "$status"
