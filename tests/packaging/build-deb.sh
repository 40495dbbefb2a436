#!/bin/sh
# Builds the Debian package into an empty folder.
# Usage: build-deb.sh CPACK CPACK_CONFIG OUTPUT_DIR
set -eu
cpack=$1 config=$2 out=${3:?build-deb.sh: no output folder named}

rm -rf "$out"
mkdir -p "$out"
"$cpack" --config "$config" -G DEB -B "$out"
set -- "$out"/*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
    echo "build-deb: expected one package in $out" >&2
    exit 1
fi
