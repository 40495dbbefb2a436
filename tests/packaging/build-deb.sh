#!/bin/sh
# Builds the Debian package into an empty folder: OUTPUT_DIR, made anew. A
# folder there that this script did not make (it has no stamp
# .dorvane-build-deb) and that holds anything is refused, and keeps its files.
# Usage: build-deb.sh CPACK CPACK_CONFIG OUTPUT_DIR
set -eu
cpack=$1 config=$2 out=${3:?build-deb.sh: no output folder named}
. "$(dirname "$0")/../../scripts/lib/own-folder.sh"

claim_folder "$out" .dorvane-build-deb
"$cpack" --config "$config" -G DEB -B "$out"
set -- "$out"/*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
    echo "build-deb: expected one package in $out" >&2
    exit 1
fi
