#!/bin/sh
# Builds the packages twice, in two folders at two times, and checks that the
# two builds give the same bytes; where they differ, diffoscope shows how.
#
# Usage: check-reproducible.sh [WORK_DIR]
#   Builds HEAD twice, one copy a `git clone`, the other a `git archive`
#   export (so that both ways of finding the sources' date are compared too),
#   one after the other, each in its own folder under WORK_DIR (default: a
#   temporary folder, removed at the end), with the build folder `build`
#   inside the sources as `make` has it. WORK_DIR is emptied first if this
#   script made it; any other folder that is not empty is refused. It fails
#   when it can compare nothing (no dpkg-deb, no Windows Qt), and ends by
#   saying what it compared and what not.
# Usage: check-reproducible.sh --against DEB_OR_FOLDER SOURCE_DIR BUILD_DIR [CMAKE_ARG...]
#   Builds the files of the checkout SOURCE_DIR as they are now (tracked and
#   untracked, not ignored) once more in a temporary folder, with the date and
#   the CMake settings that BUILD_DIR made the package DEB with, and compares
#   the package with DEB. This is the check `make test` runs: one build more.
#   The build folder may lie anywhere, inside the sources, beside them or
#   elsewhere.
#
# Where the build folder lies relative to the sources is part of what a build
# is made from: moc's files reach the headers by a path relative to it, and
# the debug information that the program's build ID covers names it. Both
# builds keep it in the same place.
#
# Each artefact has a build function and a `same_bytes` line.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
status=0

. "$here/compare-artefacts.sh"
. "$here/../lib/version.sh"

# build_deb SOURCE_DIR BUILD_DIR [CMAKE_ARG...]: configures and builds only
# what the Debian package holds, and prints the package's path.
build_deb() {
    src=$1 build=$2
    shift 2
    mkdir -p "$build"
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

if [ "${1:-}" = --against ]; then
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
    trap '[ -z "$work" ] || rm -rf "$work"' EXIT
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
    again=$(build_deb "$copy" "$work/tree/$build_place" "$@")
    same_bytes "the Debian package $(basename "$deb")" "$deb" "$again"
    exit "$status"
fi

repo=$(git -C "$here/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    echo "check-reproducible: building HEAD ($commit); the changes not committed are left out"
fi

# What can be compared here; nothing compared is a failure, not a pass.
compared="" not_compared=""
if command -v dpkg-deb >/dev/null 2>&1; then
    check_deb=1
else
    check_deb=""
    not_compared="$not_compared
  the Debian package: dpkg-deb is missing (Debian package dpkg)"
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
else
    work=""
    trap '[ -z "$work" ] || rm -rf "$work"' EXIT
    trap 'exit 130' INT TERM
    work=$(mktemp -d)
fi
mkdir -p "$work/first" "$work/second/src"
git clone --quiet --no-local --no-checkout "$repo" "$work/first/src"
git -C "$work/first/src" checkout --quiet "$commit"
git -C "$repo" archive "$commit" | tar -xf - -C "$work/second/src"

# --- Linux: the Debian package ---
if [ -n "$check_deb" ]; then
    first=$(build_deb "$work/first/src" "$work/first/src/build")
    echo "first build done at $(date -u +%T): $first"
    second=$(build_deb "$work/second/src" "$work/second/src/build")
    echo "second build done at $(date -u +%T): $second"
    same_bytes "the Debian package $(basename "$first")" "$first" "$second"
    compared="$compared
  the Debian package $(basename "$first")"
fi

# --- Windows: the installer and the zip ---
if [ -n "$check_windows" ]; then
    for copy in first second; do
        sh "$here/../windows/build-windows-packages.sh" "$work/$copy/src" "$work/$copy/src/build-windows" "$qt" \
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
