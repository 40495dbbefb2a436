#!/bin/sh
# The Windows half of the reproducibility check: builds the installer and the
# zip again from a copy of this checkout in another folder, later, and
# compares them byte for byte with those of BUILD_DIR; diffoscope shows any
# difference.
# Usage: check-reproducible-windows.sh BUILD_DIR QT_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd) qt=$2
. "$here/compare-artefacts.sh"
. "$here/../lib/version.sh"

version=$(packed_version "$build")
again="$build/reproducible"
sh "$here/../windows/build-windows-copy.sh" "$again" "$qt"
status=0
for artefact in "dorvane-$version-win64.exe" "dorvane-$version-win64.zip"; do
    same_bytes "the Windows $artefact" "$build/$artefact" "$again/src/build-windows/$artefact"
done
exit "$status"
