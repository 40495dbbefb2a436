#!/bin/sh
# Builds the Windows installer and zip from a copy of this checkout's tracked
# files, in OUT/src and OUT/src/build-windows (where make has its build), as a
# release would: for the check that
# another folder at another time gives the same bytes, and, with VERSION,
# for the upgrade test's newer release (the project's version raised, the one
# edit a release makes). The program only: no tests, no Qt source bundle.
# OUT is emptied first if this script made it; any other folder that is not
# empty is refused.
# Usage: build-windows-copy.sh OUT QT_DIR [VERSION]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
out=$1 qt=$2 version=${3:-}
. "$here/../lib/own-folder.sh"
. "$here/../lib/version.sh"

claim_folder "$out" .dorvane-windows-copy
out=$(cd "$out" && pwd)
mkdir "$out/src"
(cd "$top" && git ls-files -z | tar --null -T - -cf -) | tar -C "$out/src" -xf -
if [ -n "$version" ]; then
    set_source_version "$out/src" "$version" ||
        { echo "build-windows-copy.sh: the project's version could not be set to $version" >&2; exit 1; }
fi
sh "$here/build-windows-packages.sh" "$out/src" "$out/src/build-windows" "$qt"
