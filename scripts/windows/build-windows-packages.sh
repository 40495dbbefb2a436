#!/bin/sh
# Configures and builds Dorvane for Windows from SOURCE in BUILD, the program
# alone, and packs the installer and the zip: what a release ships, for the
# checks that build it again.
# Usage: build-windows-packages.sh SOURCE BUILD QT_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source=$1 build=$2 qt=$3
sh "$here/configure-windows.sh" "$source" "$build" "$qt" -DDORVANE_BUILD_TESTS=OFF >/dev/null
nice cmake --build "$build" --target dorvane
(cd "$build" && cpack >/dev/null)
