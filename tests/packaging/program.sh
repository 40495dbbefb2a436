#!/bin/sh
# The packaged program: hardening-check finds the protections that
# hardening=+all asks of it (position-independent, stack protector,
# read-only relocations, immediate binding), and the -dbgsym package holds
# its debug symbols under its build ID, where gdb and debuginfod look for them.
# Usage: program.sh PACKAGE_DIR
set -eu
dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

status=0
for package in dorvane dorvane-dbgsym; do
    set -- "$dir/${package}_"*.deb
    [ "$#" -eq 1 ] && [ -f "$1" ] || { echo "FAIL: not one ${package}_*.deb in $dir" >&2; exit 1; }
    dpkg-deb -x "$1" "$work/root"
done
program=$work/root/usr/bin/dorvane

# Not asked of hardening-check, each for its reason:
# - Fortify (-D_FORTIFY_SOURCE=2 is given): hardening-check counts as
#   unprotected the calls whose sizes are known only as they run, which have
#   no checked form, and the program makes only such calls (see
#   debian/dorvane.lintian-overrides).
# - Control-flow protection (-fcf-protection, given from Debian 13 on):
#   hardening-check looks for the IBT and SHSTK property, which the linker
#   keeps only where every object has it, and the C library's start files
#   (Scrt1.o, crti.o, crtn.o) have it not, so no program linked on Debian does.
# - Branch protection: arm64's; hardening-check from Debian 13 on asks it on
#   every architecture.
# Stack-clash protection (given from Debian 13 on) shows only in functions
# with large frames; without them hardening-check says "unknown", and passes.
set -- --nofortify --nocfprotection
[ "$(dpkg --print-architecture)" = arm64 ] || ! hardening-check --help | grep -q -- --nobranchprotection ||
    set -- "$@" --nobranchprotection
hardening-check "$@" "$program" || { echo "FAIL: hardening-check $* usr/bin/dorvane" >&2; status=1; }

# "Build ID: 0123abcd..." -> /usr/lib/debug/.build-id/01/23abcd....debug
id=$(readelf -n "$program" | sed -n 's/^ *Build ID: \([0-9a-f]*\)$/\1/p')
debug=usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)/$(echo "$id" | cut -c3-).debug
if [ -z "$id" ]; then
    echo "FAIL: usr/bin/dorvane has no build ID" >&2
    status=1
elif [ ! -f "$work/root/$debug" ]; then
    echo "FAIL: dorvane-dbgsym has no $debug for usr/bin/dorvane" >&2
    status=1
elif ! readelf -S "$work/root/$debug" 2>/dev/null | grep -q '\.debug_info'; then
    echo "FAIL: $debug in dorvane-dbgsym holds no debug information" >&2
    status=1
else
    echo "ok: dorvane-dbgsym holds the debug information of usr/bin/dorvane (build ID $id)"
fi
exit "$status"
