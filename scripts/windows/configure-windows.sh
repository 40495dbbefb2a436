#!/bin/sh
# Configures a Windows build of SOURCE in BUILD with the MinGW-w64 toolchain
# and the Windows Qt in QT_DIR (scripts/windows/build-qt-windows.sh). Extra arguments
# go to CMake. The one place of the Windows build's options, for `make
# windows` and for the copies the Windows tests build.
# Usage: configure-windows.sh SOURCE BUILD QT_DIR [CMAKE_ARG...]
set -eu
source=$(cd "$1" && pwd) build=$2 qt=$3
shift 3
exec cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$source/scripts/testing/wine-run.sh" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
    -DDORVANE_BUILD_BENCH=OFF "$@"
