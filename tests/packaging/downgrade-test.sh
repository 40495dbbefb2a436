#!/bin/sh
# The upgrade test's check that dpkg warned of going back (dpkg-root.sh):
# dpkg's words as Debian 12 and Debian 13 print them are recognised, words of
# another package or other versions are not; and this system's own dpkg,
# taking a small package back in a throw-away root with a user's language
# other than English, is recognised too.
# Usage: downgrade-test.sh
set -eu
. "$(dirname "$0")/../scripts/work-folder.sh"
. "$(dirname "$0")/dpkg-root.sh"

failures=0
# warned LINE ANSWER: whether dpkg's output LINE warns of taking dorvane from
# 1.0.1 to 1.0.0 is ANSWER (yes or no).
warned() {
    printf '%s\n' "$1" >"$work/log"
    answer=no
    ! downgrade_warned "$work/log" dorvane 1.0.1 1.0.0 || answer=yes
    if [ "$answer" != "$2" ]; then
        echo "FAIL: \"$1\": $answer, not $2" >&2
        failures=$((failures + 1))
    fi
}
warned "dpkg: warning: downgrading dorvane from 1.0.1 to 1.0.0" yes
warned "dpkg: warning: downgrading dorvane (1.0.1) to (1.0.0)" yes
warned "dpkg: warning: downgrading dorvane (1.0.2) to (1.0.0)" no
warned "dpkg: warning: downgrading dorvane from 1x0x1 to 1x0x0" no
warned "dpkg: warning: downgrading dorvane-extra (1.0.1) to (1.0.0)" no
warned "dpkg: warning: downgrading libdorvane from 1.0.1 to 1.0.0" no
warned "dpkg: warning: will not downgrade dorvane (1.0.1) to (1.0.0), skipping" no

# make_package VERSION: a small package dgtest at VERSION, in $work.
make_package() {
    mkdir -p "$work/dgtest-$1/DEBIAN" "$work/dgtest-$1/usr/share/dgtest"
    printf 'Package: dgtest\nVersion: %s\nArchitecture: all\nMaintainer: Test <test@example.org>\nDescription: test\n' \
        "$1" >"$work/dgtest-$1/DEBIAN/control"
    echo "$1" >"$work/dgtest-$1/usr/share/dgtest/version"
    dpkg-deb --root-owner-group --build "$work/dgtest-$1" "$work/dgtest_$1.deb" >/dev/null
}
make_package 1.0.0
make_package 1.0.1
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
: >"$admin/status"
dpkg_in_root -i "$work/dgtest_1.0.1.deb" >/dev/null
# A German desktop's settings: dpkg has German words for its warning.
(
    export LANG=C.UTF-8 LANGUAGE=de
    dpkg_in_root -i "$work/dgtest_1.0.0.deb" >/dev/null 2>"$work/downgrade.log"
)
if ! downgrade_warned "$work/downgrade.log" dgtest 1.0.1 1.0.0; then
    echo "FAIL: this system's dpkg $(dpkg-query -W -f='${Version}' dpkg) took dgtest back, and its warning was not recognised:" >&2
    sed 's/^/    /' "$work/downgrade.log" >&2
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok: dpkg's downgrade warning is recognised in the words of Debian 12 and 13, and this system's"
