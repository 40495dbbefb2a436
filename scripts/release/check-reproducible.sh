#!/bin/sh
# Checks that building the packages again gives the same bytes. The Debian
# package is built by Debian's reprotest, which varies what a build should not
# depend on (see vary_what below) and shows any difference with diffoscope.
#
# Usage: check-reproducible.sh [WORK_DIR]
#   Builds HEAD's Debian package twice under reprotest, from a `git archive`
#   export, with the build folder `build` inside the sources as `make` has it;
#   and, where the Windows Qt is built, the Windows installer and zip twice by
#   hand, one copy a `git clone`, the other the export. The clone and the
#   export must find the same date for the sources. WORK_DIR (default: a
#   temporary folder, removed at the end) is emptied first if this script made
#   it; any other folder that is not empty is refused. It fails when it can
#   compare nothing (no dpkg-deb or reprotest, no Windows Qt), and ends by
#   saying what it compared, what reprotest varied, and what not.
# Usage: check-reproducible.sh --against DEB_OR_FOLDER SOURCE_DIR BUILD_DIR [CMAKE_ARG...]
#   Builds the files of the checkout SOURCE_DIR as they are now (tracked and
#   untracked, not ignored) once more under reprotest, with the date and the
#   CMake settings that BUILD_DIR made the package DEB with, and has reprotest
#   compare that one build with DEB (its --control-build). This is the check
#   `make test` runs: one build more, not reprotest's usual two. The build
#   folder may lie anywhere, inside the sources, beside them or elsewhere.
# Usage: check-reproducible.sh --build SOURCE_DIR BUILD_DIR [CMAKE_ARG...]
#   The build reprotest runs: the Debian package alone, in BUILD_DIR/deb.
#
# Where the build folder lies relative to the sources is part of what a build
# is made from: moc's files reach the headers by a path relative to it, and
# the debug information that the program's build ID covers names it. Both
# builds keep it in the same place; reprotest moves the whole tree.
#
# The Windows packages stay a comparison by hand, a clone's build beside the
# export's: reprotest has not been tried on their build, which needs the
# cross-built Qt (long to build the first time, see docs/building.md; cached
# outside the sources) and makensis.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
status=0

. "$here/compare-artefacts.sh"
. "$here/../lib/version.sh"
# shellcheck source=scripts/lib/wait-until.sh
. "$here/../lib/wait-until.sh"

# build_deb SOURCE_DIR BUILD_DIR [CMAKE_ARG...]: configures and builds only
# what the Debian package holds, and prints the package's path.
build_deb() {
    src=$1 build=$2
    shift 2
    mkdir -p "$build"
    build=$(cd "$build" && pwd)
    log=$build/check-reproducible.log
    if ! { cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
               -DDORVANE_BUILD_TESTS=OFF -DDORVANE_BUILD_BENCH=OFF "$@" &&
           nice cmake --build "$build" --target dorvane &&
           (cd "$build" && cpack -G DEB -B "$build/deb"); } >"$log" 2>&1; then
        echo "FAIL: building the package in $build failed:" >&2
        tail -n 30 "$log" >&2
        exit 1
    fi
    find "$build/deb" -maxdepth 1 -name '*.deb'
}

if [ "${1:-}" = --build ]; then
    shift
    build_deb "$@" >/dev/null
    exit 0
fi

# quote WORD: WORD as one word of a shell command.
quote() {
    printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"
}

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

# reprotest_deb TREE SOURCE_PLACE BUILD_PLACE CONTROL SECONDS [CMAKE_ARG...]:
# has reprotest build the package from the folder TREE, in which the sources
# and the build folder lie at SOURCE_PLACE and BUILD_PLACE, and compare it
# with the package in CONTROL (a build of its own if CONTROL is empty), within
# SECONDS; says what was varied, and sets status to 1 where the packages
# differ.
reprotest_pid=""
reprotest_deb() {
    tree=$1 source_place=$2 build_place=$3 control=$4 seconds=$5
    shift 5
    build_command="sh $(quote "$here/check-reproducible.sh") --build $(quote "$source_place") $(quote "$build_place")"
    for arg in "$@"; do
        build_command="$build_command $(quote "$arg")"
    done
    vary_what
    set -- --verbosity 1 --min-cpus 1 --vary="$vary" --store-dir "$work/reprotest" -c "$build_command"
    [ -z "$control" ] || set -- "$@" --control-build "$control"
    mkdir -p "$work/tmp"
    TMPDIR=$work/tmp timeout "$seconds" reprotest "$@" "$tree" "$build_place/deb/*.deb" -- null \
        >"$work/reprotest.out" 2>"$work/reprotest.log" &
    reprotest_pid=$!
    result=0
    wait "$reprotest_pid" || result=$?
    reprotest_pid=""
    echo "reprotest varied, in its own words:"
    sed -n 's/^INFO:reprotest[.a-z]*:\(build ".*\|[A-Z_]* variation: .*\)$/  \1/p' "$work/reprotest.log"
    echo "reprotest left unvaried:$not_varied"
    case $result in
        0) same=$(sed -n 's/^\([0-9a-f]\{64\}\)  .*\/\([^/]*\)$/the Debian package \2: the same bytes under reprotest, sha256 \1/p' \
                      "$work/reprotest.out")
           if [ -z "$same" ]; then
               echo "FAIL: reprotest passed but named no package it compared:" >&2
               cat "$work/reprotest.out" >&2
               exit 1
           fi
           echo "$same" ;;
        1) echo "FAIL: the Debian package differs between the builds; diffoscope's account:" >&2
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
        echo "FAIL: reprotest is missing (Debian package reprotest; make deps installs it)" >&2
        exit 1
    fi
    deb=$2 checkout=$(cd "$3" && pwd -P) build_dir=$(cd "$4" && pwd -P)
    shift 4
    [ ! -d "$deb" ] || deb=$(find "$deb" -maxdepth 1 -name '*.deb' | head -n 1)
    # The copy keeps the sources and the build folder where they lie to each
    # other, wherever that is: both are placed under the temporary folder as
    # they are under the nearest folder that holds both.
    common=$checkout
    until [ "$common" = / ] || case "$build_dir/" in "$common/"*) true ;; *) false ;; esac; do
        common=$(dirname "$common")
    done
    source_place=$(realpath --relative-to="$common" "$checkout")
    build_place=$(realpath --relative-to="$common" "$build_dir")
    inner_build=$(realpath --relative-to="$checkout" "$build_dir")
    work=""
    trap 'stop_reprotest; [ -z "$work" ] || rm -rf "$work"' EXIT
    trap 'exit 130' INT TERM
    work=$(mktemp -d)
    copy="$work/tree/$source_place"
    mkdir -p "$copy"
    if git -C "$checkout" rev-parse --git-dir >/dev/null 2>&1; then
        # Untracked files go too, but not the build folder itself, where it
        # lies inside the sources without being ignored.
        (cd "$checkout" && git ls-files -z --cached --others --exclude-standard |
            grep -zv "^$(printf '%s' "$inner_build" | sed 's/[].[^$*\\]/\\&/g')/" |
            tar --null -T - --ignore-failed-read -cf -) | tar -xf - -C "$copy"
    else
        tar -C "$checkout" --exclude='./build*' --exclude="./$inner_build" -cf - . | tar -xf - -C "$copy"
    fi
    # The copy has no history: it is given the date the checkout has.
    SOURCE_DATE_EPOCH=$(cmake -DSOURCE_DIR="$checkout" -P "$checkout/packaging/SourceDateEpoch.cmake")
    export SOURCE_DATE_EPOCH
    # reprotest compares what it keeps of a build, source-root/PATTERN, with
    # the same files under the control build's folder.
    mkdir -p "$work/control/source-root/$build_place/deb"
    cp "$deb" "$work/control/source-root/$build_place/deb/"
    reprotest_deb "$work/tree" "$source_place" "$build_place" "$work/control" 1700 "$@"
    exit "$status"
fi

repo=$(git -C "$here/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    echo "check-reproducible: building HEAD ($commit); the changes not committed are left out"
fi

# What can be compared here; nothing compared is a failure, not a pass.
compared="" not_compared=""
if ! command -v dpkg-deb >/dev/null 2>&1; then
    check_deb=""
    not_compared="$not_compared
  the Debian package: dpkg-deb is missing (Debian package dpkg)"
elif ! command -v reprotest >/dev/null 2>&1; then
    check_deb=""
    not_compared="$not_compared
  the Debian package: reprotest is missing (Debian package reprotest; make deps installs it)"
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

# Both builds under reprotest start from the one export, so the two ways of
# finding the sources' date, git's commit time in a clone and the time
# `git archive` writes into the export, are compared here instead.
dates=""
for copy in first second; do
    dates="$dates $(env -u SOURCE_DATE_EPOCH cmake -DSOURCE_DIR="$work/$copy/src" \
                        -P "$work/$copy/src/packaging/SourceDateEpoch.cmake")"
done
set -- $dates
if [ "$1" != "$2" ]; then
    echo "FAIL: the clone's date $1 and the export's date $2 differ" >&2
    status=1
fi
echo "the sources' date: $1 in the clone, $2 in the export"
compared="
  the sources' date, found in a git clone and in a \`git archive\` export"

# --- Linux: the Debian package ---
if [ -n "$check_deb" ]; then
    reprotest_deb "$work/second/src" . build "" 3600
    compared="$compared
  the Debian package, built twice by reprotest from the export"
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
  the Windows $artefact (both built with the one Windows Qt in $qt, whose DLLs are the same by construction)"
    done
fi

echo "Compared between the two builds:$compared"
[ -z "$not_compared" ] || echo "Not compared:$not_compared"
exit "$status"
