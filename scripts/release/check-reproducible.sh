#!/bin/sh
# Checks that building the packages again gives the same bytes. The Debian
# packages are built from their source package by Debian's reprotest, which
# varies what a build should not depend on (see vary_what below) and shows any
# difference with diffoscope.
#
# Usage: check-reproducible.sh [WORK_DIR]
#   Builds HEAD's source package (scripts/release/debian-package.sh) and has
#   reprotest build its Debian packages twice from it; and, where the Windows
#   Qt is built, the Windows installer and zip twice by hand, one from a
#   `git clone`, the other from a `git archive` export. WORK_DIR (default: a
#   temporary folder, removed at the end) is emptied first if this script made
#   it; any other folder that is not empty is refused. It fails when it can
#   compare nothing (no dpkg-buildpackage or reprotest, no Windows Qt), and
#   ends by saying what it compared, what reprotest varied, and what not.
# Usage: check-reproducible.sh --against PACKAGE_DIR
#   Has reprotest build the Debian packages once more from the source package
#   (.dsc) in PACKAGE_DIR and compare them with the ones beside it, its control
#   build: the check `make test` runs, one build more, not reprotest's two.
#
# The Windows packages stay a comparison by hand: reprotest has not been tried
# on their build, which needs the cross-built Qt (long to build the first
# time, see docs/building.md; cached outside the sources) and makensis.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
status=0

. "$here/compare-artefacts.sh"
. "$here/../lib/version.sh"
# shellcheck source=scripts/lib/wait-until.sh
. "$here/../lib/wait-until.sh"

# vary_what: sets vary, reprotest's --vary value, and not_varied, what it
# cannot vary here and why. reprotest varies by default the environment
# variables, the build path, uname's kernel and machine, address space
# randomisation, the number of CPUs, the time (faketime), the file order
# (disorderfs), the host and domain name (a user namespace), HOME, the
# locale, PATH, the time zone and the umask; and the user and group, which is
# left out: it needs a second account that may use sudo without a password,
# and this script makes no accounts. The file order needs FUSE and the names
# a user namespace, which a container may not allow: both are tried first.
vary_what() {
    vary="-user_group"
    not_varied="
  the user and group: reprotest needs a second account with password-free sudo, which this script does not make"
    mkdir -p "$work/probe/in" "$work/probe/out"
    if timeout 30 disorderfs -q "$work/probe/in" "$work/probe/out" >"$work/probe/err" 2>&1; then
        timeout 30 fusermount -u "$work/probe/out" ||
            { echo "FAIL: could not unmount the disorderfs test mount $work/probe/out" >&2; exit 1; }
    else
        vary="$vary,-fileordering"
        not_varied="$not_varied
  the order of directory entries: disorderfs cannot mount here: $(head -n 1 "$work/probe/err")"
    fi
    if ! timeout 30 unshare -r --uts true >"$work/probe/err" 2>&1; then
        vary="$vary,-domain_host"
        not_varied="$not_varied
  the host and domain name: no user namespace here: $(head -n 1 "$work/probe/err")"
    fi
    # reprotest's second locale, et_EE.UTF-8 (its sort order is unlike
    # English), made in the work folder rather than installed on the machine.
    mkdir -p "$work/locale"
    if localedef -i et_EE -f UTF-8 "$work/locale/et_EE.UTF-8" >"$work/probe/err" 2>&1; then
        LOCPATH=$work/locale
        export LOCPATH
    else
        vary="$vary,-locales"
        not_varied="$not_varied
  the locale: localedef could not make et_EE.UTF-8: $(head -n 1 "$work/probe/err")"
    fi
}

# reprotest_source DSC CONTROL SECONDS: has reprotest build the Debian
# packages from the source package DSC and compare them with those in the
# folder CONTROL (a build of its own if CONTROL is empty), within SECONDS;
# says what was varied, and sets status to 1 where the packages differ.
reprotest_pid=""
reprotest_source() {
    dsc=$1 control=$2 seconds=$3
    vary_what
    set -- --verbosity 1 --min-cpus 1 --vary="$vary" --store-dir "$work/reprotest"
    if [ -n "$control" ]; then
        # reprotest compares what it keeps of a build, source-root/*.deb,
        # with the same files under the control build's folder.
        mkdir -p "$work/control/source-root"
        cp "$control"/*.deb "$work/control/source-root/"
        set -- "$@" --control-build "$work/control"
    fi
    mkdir -p "$work/tmp"
    TMPDIR=$work/tmp timeout "$seconds" reprotest "$@" "$dsc" -- null \
        >"$work/reprotest.out" 2>"$work/reprotest.log" &
    reprotest_pid=$!
    result=0
    wait "$reprotest_pid" || result=$?
    reprotest_pid=""
    echo "reprotest varied, in its own words:"
    sed -n 's/^INFO:reprotest[.a-z]*:\(build ".*\|[A-Z_]* variation: .*\)$/  \1/p' "$work/reprotest.log"
    echo "reprotest left unvaried:$not_varied"
    case $result in
        0) same=$(sed -n 's/^\([0-9a-f]\{64\}\)  .*\/\([^/]*\)$/\2: the same bytes under reprotest, sha256 \1/p' \
                      "$work/reprotest.out")
           if [ -z "$same" ]; then
               echo "FAIL: reprotest passed but named no package it compared:" >&2
               cat "$work/reprotest.out" >&2
               exit 1
           fi
           echo "$same" ;;
        1) echo "FAIL: the Debian packages differ between the builds; diffoscope's account:" >&2
           head -n 300 "$work/reprotest.out" >&2
           status=1 ;;
        124) echo "FAIL: reprotest did not finish within $seconds s; the end of its log:" >&2
             tail -n 30 "$work/reprotest.log" >&2
             exit 1 ;;
        *) echo "FAIL: reprotest could not build or compare (status $result); the end of its log:" >&2
           tail -n 30 "$work/reprotest.log" >&2
           exit 1 ;;
    esac
}

# Asks a reprotest run still going (after INT or TERM) to stop, and gives it
# 30 s to clean up. Stopped in a build, reprotest can leave the disorderfs
# mount of its build folder behind, busy for a while with the build's last
# processes: it is unmounted, lazily if it stays busy, before the work
# folder, where reprotest keeps its temporary files, goes.
reprotest_ended() { ! kill -0 "$reprotest_pid" 2>/dev/null; }
stop_reprotest() {
    [ -n "$reprotest_pid" ] || return 0
    kill -TERM "$reprotest_pid" 2>/dev/null || true
    wait_until 30 "reprotest (pid $reprotest_pid) to stop after TERM" reprotest_ended || true
    awk -v under="$work/" '$3 == "fuse.disorderfs" && index($2, under) == 1 { print $2 }' /proc/mounts |
        while read -r mount; do
            tries=0
            until timeout 30 fusermount -u -q "$mount" 2>/dev/null || [ "$tries" -ge 10 ]; do
                sleep 1
                tries=$((tries + 1))
            done
            [ "$tries" -lt 10 ] || timeout 30 fusermount -u -z "$mount" ||
                echo "check-reproducible: reprotest's disorderfs mount $mount is left; fusermount -u -z failed" >&2
        done
}

if [ "${1:-}" = --against ]; then
    if ! command -v reprotest >/dev/null 2>&1; then
        echo "FAIL: reprotest is missing (Debian package reprotest; make test-deps installs it)" >&2
        exit 1
    fi
    packages=$(cd "$2" && pwd)
    set -- "$packages"/dorvane_*.dsc
    [ "$#" -eq 1 ] && [ -f "$1" ] || { echo "FAIL: not one dorvane_*.dsc in $packages" >&2; exit 1; }
    dsc=$1
    work=""
    trap 'stop_reprotest; [ -z "$work" ] || rm -rf "$work"' EXIT
    trap 'exit 130' INT TERM
    work=$(mktemp -d)
    reprotest_source "$dsc" "$packages" 1700
    exit "$status"
fi

repo=$(git -C "$here/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    echo "check-reproducible: building HEAD ($commit); the changes not committed are left out"
fi

# What can be compared here; nothing compared is a failure, not a pass.
compared="" not_compared=""
if ! command -v dpkg-buildpackage >/dev/null 2>&1; then
    check_deb=""
    not_compared="$not_compared
  the Debian packages: dpkg-buildpackage is missing (Debian package dpkg-dev)"
elif ! command -v reprotest >/dev/null 2>&1; then
    check_deb=""
    not_compared="$not_compared
  the Debian packages: reprotest is missing (Debian package reprotest; make test-deps installs it)"
else
    check_deb=1
fi
qt=$(sh "$here/../windows/build-qt-windows.sh" --prefix)
if [ -f "$qt/dorvane-qt.stamp" ]; then
    check_windows=1
else
    check_windows=""
    not_compared="$not_compared
  the Windows installer and zip: no Windows Qt is built in $qt (make windows builds it)"
fi
if [ -z "$check_deb$check_windows" ]; then
    echo "FAIL: nothing to compare here:$not_compared" >&2
    exit 1
fi

if [ "$#" -ge 1 ]; then
    # A folder of the caller's: emptied only if this script made it.
    . "$here/../lib/own-folder.sh"
    claim_folder "$1" .dorvane-check-reproducible
    work=$(cd "$1" && pwd)
    trap 'stop_reprotest' EXIT
    trap 'exit 130' INT TERM
else
    work=""
    trap 'stop_reprotest; [ -z "$work" ] || rm -rf "$work"' EXIT
    trap 'exit 130' INT TERM
    work=$(mktemp -d)
fi
mkdir -p "$work/first" "$work/second/src"
git clone --quiet --no-local --no-checkout "$repo" "$work/first/src"
git -C "$work/first/src" checkout --quiet "$commit"
git -C "$repo" archive "$commit" | tar -xf - -C "$work/second/src"

# --- Linux: the Debian packages ---
if [ -n "$check_deb" ]; then
    sh "$work/first/src/scripts/release/debian-package.sh" "$work/source-package" -S >"$work/source-package.log" 2>&1 ||
        { tail -n 30 "$work/source-package.log" >&2; echo "FAIL: the source package could not be built" >&2; exit 1; }
    reprotest_source "$(find "$work/source-package" -maxdepth 1 -name 'dorvane_*.dsc')" "" 3600
    compared="$compared
  the Debian packages, built twice by reprotest from the source package of the clone"
fi

# --- Windows: the installer and the zip ---
if [ -n "$check_windows" ]; then
    for copy in first second; do
        sh "$here/../windows/windows-root.sh" sh "$here/../windows/build-windows-packages.sh" "$work/$copy/src" "$work/$copy/src/build-windows" "$qt" \
            >"$work/$copy/windows.log" 2>&1 || { tail -n 30 "$work/$copy/windows.log" >&2; exit 1; }
        echo "$copy Windows build done at $(date -u +%T)"
    done
    version=$(packed_version "$work/first/src/build-windows")
    for artefact in "dorvane-$version-win64.exe" "dorvane-$version-win64.zip"; do
        same_bytes "the Windows $artefact" "$work/first/src/build-windows/$artefact" \
            "$work/second/src/build-windows/$artefact"
        compared="$compared
  the Windows $artefact, built from the clone and from the export (both with the one Windows Qt in $qt, whose DLLs are the same by construction)"
    done
fi

echo "Compared between the two builds:$compared"
[ -z "$not_compared" ] || echo "Not compared:$not_compared"
exit "$status"
