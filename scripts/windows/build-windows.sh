#!/bin/sh
# `make windows`: builds Dorvane for Windows in BUILD against the Windows Qt in
# QT_DIR, installs the program with every DLL and plugin beside it into
# BUILD/Dorvane, and packs BUILD/dorvane-<version>-win64.exe (the installer)
# and .zip. BUILD is configured the first time, and again from the start when
# it was configured for another Qt (a Qt of another version, or a Qt in another
# place); extra arguments then go to CMake.
# Usage: build-windows.sh BUILD QT_DIR [CMAKE_ARG...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1 qt=$2
shift 2
if [ ! -f "$build/build.ninja" ] ||
    ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$qt/lib/cmake/Qt6/qt.toolchain.cmake" "$build/CMakeCache.txt"; then
    sh "$here/configure-windows.sh" "$here/../.." "$build" "$qt" --fresh "$@"
fi
nice cmake --build "$build"
rm -rf "$build/Dorvane"
cmake --install "$build" --prefix "$build/Dorvane" --strip
(cd "$build" && cpack)
