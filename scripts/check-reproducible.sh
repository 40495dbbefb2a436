#!/bin/sh
# Builds the packages twice, in two folders at two times, and checks that the
# two builds give the same bytes; where they differ, diffoscope shows how.
#
# Usage: check-reproducible.sh [WORK_DIR]
#   Builds HEAD twice, one copy a `git clone`, the other a `git archive`
#   export (so that both ways of finding the sources' date are compared too),
#   one after the other, each in its own folder under WORK_DIR (default: a
#   temporary folder, removed at the end), with the build folder `build`
#   inside the sources as `make` has it.
# Usage: check-reproducible.sh --against DEB_OR_FOLDER SOURCE_DIR BUILD_DIR [CMAKE_ARG...]
#   Builds the files of the checkout SOURCE_DIR as they are now (tracked and
#   untracked, not ignored) once more in a temporary folder, with the date and
#   the CMake settings that BUILD_DIR made the package DEB with, and compares
#   the package with DEB. This is the check `make test` runs: one build more.
#
# Where the build folder lies beside or inside the sources is part of what a
# build is made from: moc's files reach the headers by a path relative to it,
# and the debug information that the program's build ID covers names it. Both
# builds keep it in the same place.
#
# Each artefact has a build function and a `same_bytes` line.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
status=0

. "$here/compare-artefacts.sh"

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
    deb=$2 checkout=$3 build_dir=$4
    shift 4
    [ ! -d "$deb" ] || deb=$(find "$deb" -maxdepth 1 -name '*.deb' | head -n 1)
    build_place=$(realpath --relative-to="$checkout" "$build_dir")
    case $build_place in
        ../*/* | ../..*)
            echo "check-reproducible: $build_dir is neither inside $checkout nor beside it" >&2
            exit 2
            ;;
    esac
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    trap 'exit 130' INT TERM
    mkdir "$work/src"
    if git -C "$checkout" rev-parse --git-dir >/dev/null 2>&1; then
        (cd "$checkout" && git ls-files -z --cached --others --exclude-standard |
            tar --null -T - --ignore-failed-read -cf -) | tar -xf - -C "$work/src"
    else
        tar -C "$checkout" --exclude='./build*' -cf - . | tar -xf - -C "$work/src"
    fi
    # The copy has no history: it is given the date the checkout has.
    SOURCE_DATE_EPOCH=$(cmake -DSOURCE_DIR="$checkout" -P "$checkout/packaging/SourceDateEpoch.cmake")
    export SOURCE_DATE_EPOCH
    again=$(build_deb "$work/src" "$work/src/$build_place" "$@")
    same_bytes "the Debian package $(basename "$deb")" "$deb" "$again"
    exit "$status"
fi

repo=$(git -C "$here/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    echo "check-reproducible: building HEAD ($commit); the changes not committed are left out"
fi
if [ "$#" -ge 1 ]; then
    work=$1
    rm -rf "$work"
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    trap 'exit 130' INT TERM
fi
mkdir -p "$work/first" "$work/second/src"
git clone --quiet --no-local --no-checkout "$repo" "$work/first/src"
git -C "$work/first/src" checkout --quiet "$commit"
git -C "$repo" archive "$commit" | tar -xf - -C "$work/second/src"

# --- Linux: the Debian package ---
if command -v dpkg-deb >/dev/null 2>&1; then
    first=$(build_deb "$work/first/src" "$work/first/src/build")
    echo "first build done at $(date -u +%T): $first"
    second=$(build_deb "$work/second/src" "$work/second/src/build")
    echo "second build done at $(date -u +%T): $second"
    same_bytes "the Debian package $(basename "$first")" "$first" "$second"
fi

# --- Windows: the installer and the zip, where the Windows Qt is built ---
qt=$(sh "$here/build-qt-windows.sh" --prefix)
if [ -f "$qt/dorvane-qt.stamp" ]; then
    for copy in first second; do
        sh "$here/build-windows-packages.sh" "$work/$copy/src" "$work/$copy/src/build-windows" "$qt" \
            >"$work/$copy/windows.log" 2>&1 || { tail -n 30 "$work/$copy/windows.log" >&2; exit 1; }
        echo "$copy Windows build done at $(date -u +%T)"
    done
    version=$(packed_version "$work/first/src/build-windows")
    for artefact in "dorvane-$version-win64.exe" "dorvane-$version-win64.zip"; do
        same_bytes "the Windows $artefact" "$work/first/src/build-windows/$artefact" \
            "$work/second/src/build-windows/$artefact"
    done
else
    echo "Windows: not checked, as no Windows Qt is built (make windows builds it)"
fi

exit "$status"
