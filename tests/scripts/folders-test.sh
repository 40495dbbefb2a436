#!/bin/sh
# The scripts that fill a folder the caller names empty it only if they made
# it: a folder of someone else's, given by mistake, is refused and keeps every
# file. First scripts/lib/own-folder.sh itself, then each script that takes such
# a folder, refusing before it does anything else (no Wine, no build).
# Usage: folders-test.sh SOURCE_DIR
set -eu
top=$(cd "$1" && pwd)
. "$(dirname "$0")/work-folder.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A folder of someone else's: a file of theirs in it.
theirs() {
    mkdir -p "$1"
    echo "their own" >"$1/notes.txt"
}
kept() {
    [ "$(cat "$1/notes.txt" 2>/dev/null)" = "their own" ] || fail "$2: their notes.txt in $1 is gone"
}

# claim DIR: claim_folder DIR in a script of its own; its status in $status,
# its errors in $work/claim.err.
claim() {
    status=0
    sh -c '. "$1/scripts/lib/own-folder.sh"; claim_folder "$2" .test-stamp' claim "$top" "$1" 2>"$work/claim.err" || status=$?
}

# A new folder and an empty one are made the script's; its own is emptied.
claim "$work/new"
[ "$status" -eq 0 ] && [ -f "$work/new/.test-stamp" ] || fail "a new folder was not made with the stamp"
echo "left from the last run" >"$work/new/old.txt"
claim "$work/new"
[ "$status" -eq 0 ] && [ ! -e "$work/new/old.txt" ] && [ -f "$work/new/.test-stamp" ] ||
    fail "the script's own folder was not emptied"
mkdir "$work/empty"
claim "$work/empty"
[ "$status" -eq 0 ] && [ -f "$work/empty/.test-stamp" ] || fail "an empty folder was refused"

# Refused: someone's folder, a file, a link to the script's own folder, no name.
theirs "$work/theirs"
claim "$work/theirs"
[ "$status" -ne 0 ] || fail "a folder of someone else's was taken"
grep -q "not made by this script" "$work/claim.err" || fail "the refusal does not say why: $(cat "$work/claim.err")"
kept "$work/theirs" "claim_folder"
echo "a file" >"$work/file"
claim "$work/file"
[ "$status" -ne 0 ] && [ "$(cat "$work/file")" = "a file" ] || fail "a file was replaced"
ln -s "$work/new" "$work/link"
claim "$work/link"
[ "$status" -ne 0 ] && [ -L "$work/link" ] && [ -f "$work/new/.test-stamp" ] || fail "a link was followed or replaced"
claim ""
[ "$status" -ne 0 ] || fail "no folder named was taken"

# release_folder removes only a folder with the stamp.
sh -c '. "$1/scripts/lib/own-folder.sh"; release_folder "$2" .test-stamp; release_folder "$3" .test-stamp' \
    release "$top" "$work/new" "$work/theirs"
[ ! -e "$work/new" ] || fail "release_folder left the script's own folder"
kept "$work/theirs" "release_folder"
echo "ok: own-folder.sh takes a new, empty or own folder, and refuses any other"

# refuses SCRIPT ARGUMENT...: SCRIPT, given someone's folder among its
# arguments, refuses it and leaves it whole. A Windows Qt folder or a cpack
# that is not there is enough: the refusal comes first.
refuses() {
    script=$1
    shift
    rm -rf "$work/theirs"
    theirs "$work/theirs"
    status=0
    sh "$top/$script" "$@" >"$work/out" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "$script took someone's folder"
    grep -q "not made by this script" "$work/out" || fail "$script does not say why it stopped: $(cat "$work/out")"
    [ "$(find "$work/theirs" | wc -l)" -eq 2 ] || fail "$script changed someone's folder: $(find "$work/theirs")"
    kept "$work/theirs" "$script"
    echo "ok: $script refuses a folder it did not make"
}
refuses scripts/testing/prepare-wine-prefix.sh "$work/theirs"
refuses scripts/windows/build-windows-copy.sh "$work/theirs" "$work/no-qt"
refuses scripts/release/check-reproducible.sh "$work/theirs"
refuses tests/test-tmpdir.sh create "$work/theirs"
refuses tests/test-tmpdir.sh remove "$work/theirs"
refuses scripts/release/debian-package.sh "$work/theirs"
if sh "$top/scripts/windows/windows-root.sh" --needed; then
    # Where the Windows build runs in a root of its own: a folder there that
    # is not that root is left alone.
    export DORVANE_WINDOWS_ROOT="$work/theirs"
    refuses scripts/windows/windows-root.sh --prepare
    unset DORVANE_WINDOWS_ROOT
fi

# The tests' own folder: made with its stamp, emptied of what a killed run
# left, and removed at the end, its leftovers named.
tmpdir() {
    status=0
    sh "$top/tests/test-tmpdir.sh" "$1" "$work/test-tmp" >"$work/out" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "test-tmpdir.sh $1 refused its own folder: $(cat "$work/out")"
}
tmpdir create
echo "left by a killed test" >"$work/test-tmp/left.txt"
tmpdir create
[ -d "$work/test-tmp" ] && [ ! -e "$work/test-tmp/left.txt" ] || fail "test-tmpdir.sh create did not empty its folder"
echo "left by a killed test" >"$work/test-tmp/left.txt"
tmpdir remove
[ ! -e "$work/test-tmp" ] || fail "test-tmpdir.sh remove left its folder"
grep -q "left: left.txt" "$work/out" || fail "test-tmpdir.sh remove did not name what was left: $(cat "$work/out")"
echo "ok: test-tmpdir.sh makes, empties and removes its own folder"
