#!/bin/sh
# Cross-builds Qt 6 (qtbase only) for 64-bit Windows with MinGW-w64, from
# Debian 13's own source package of Qt 6.8 LTS, into a cache outside the
# source tree. Does nothing when that cache is current. Runs on Debian 13,
# whose MinGW-w64 Qt 6.8 needs (`make windows` runs it in the Debian 13 root of
# windows-root.sh on older releases).
#
#   DORVANE_QT_WINDOWS  where Qt goes (default ~/.cache/dorvane/qt-<version>-mingw64)
#   DORVANE_QT_HOST     where the host tools go when the host has no Qt of that
#                       version (default ~/.cache/dorvane/qt-<version>-host)
#   DORVANE_QT_JOBS     parallel compile jobs (default: one for each processor)
#
# A cross build of Qt runs moc, rcc and uic of the same version on the build
# machine. Where Debian's own Qt is that version, its tools are used; where it
# is another (the machine's Qt updated, or this script's source raised, before
# the other), they are built first from the same source, Qt Core and the tools
# alone, and cached beside the Windows Qt, which then names them as its host
# tools.
#
# Beside the libraries, the installed Qt holds what its licences ask to pass
# on with it: source/ (Debian's source package files exactly as fetched, the
# four Wintab files, Wine's two headers and the wrapper made here for each,
# the configure options) and licences/ (the licence of every third-party
# library compiled into the DLLs and plugins the program ships, found from the
# build's own dependency records).
#
# Each Qt is built and installed into a folder of its own and moved into
# place only when all of that succeeded. An existing prefix is replaced only
# when this script made it (its stamp is there) or it is empty.
#
# The source is fetched with apt-get through a private apt configuration that
# adds a deb-src line; the system's own apt sources are left alone. apt checks
# the Sources index against the archive's signed Release file and every file
# of the package against the checksums in that index, and refuses anything
# unauthenticated.
set -eu

#   build-qt-windows.sh --prefix   only prints where Qt goes
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)

# Qt 6.8 LTS as Debian 13 (trixie) publishes it. The archive keeps only the
# newest version of a suite: when Debian updates qt6-base, raise this to it.
upstream=6.8.2
debian_version=6.8.2+dfsg-9+deb13u2
suite=trixie
cache=${XDG_CACHE_HOME:-$HOME/.cache}/dorvane
prefix=${DORVANE_QT_WINDOWS:-$cache/qt-$upstream-mingw64}
host_prefix=${DORVANE_QT_HOST:-$cache/qt-$upstream-host}
# Read against the caller's folder once, not against wherever the build later is.
case "$prefix" in
    /*) ;;
    *) prefix=$(pwd)/$prefix ;;
esac
case "$host_prefix" in
    /*) ;;
    *) host_prefix=$(pwd)/$host_prefix ;;
esac
if [ "${1:-}" = --prefix ]; then
    echo "$prefix"
    exit 0
fi

sh "$here/../setup/install-deps-windows.sh"

jobs=${DORVANE_QT_JOBS:-$(nproc)}
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# The host tools: Debian's own where its Qt is this version, else built here.
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
case "$host_qt" in
    "$upstream"+* | "$upstream"-*) host_built=0 host_path=/usr host_cmake_dir=/usr/lib/$multiarch/cmake ;;
    *) host_built=1 host_path=$host_prefix host_cmake_dir=$host_prefix/lib/cmake ;;
esac
# Qt Core and the tools the cross build runs (moc, rcc, uic and the rest are
# built without Qt Gui); nothing of it is shipped.
host_options="-release -shared -nomake examples -nomake tests -no-sbom -no-gui -no-dbus -no-icu -no-zstd -no-glib
 -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent -no-feature-testlib
 -qt-zlib -qt-pcre -qt-doubleconversion"
host_recipe=1
# shellcheck disable=SC2086
host_key="recipe $host_recipe; qt6-base $debian_version; g++ $(g++ -dumpfullversion); options $(echo $host_options)"
host_stamp=$host_prefix/dorvane-qt-host.stamp
if [ "$host_built" = 1 ]; then
    host_origin="built here: $host_key"
else
    host_origin="Debian's qt6-base-dev-tools $host_qt"
fi

# No OpenGL, D-Bus, SQL, network, XML, concurrent or print support: the
# program needs none of them. Every third-party library is Qt's bundled copy.
# No SBOM: the licences are gathered below.
qt_options="-release -shared -xplatform win32-g++ -nomake examples -nomake tests -no-sbom
 -no-opengl -no-dbus -no-icu -no-zstd
 -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent -no-feature-printsupport
 -qt-zlib -qt-libjpeg -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion"
# What makes a cached Qt current. Raise the recipe number when the way Qt is
# built here changes in a way the options do not show.
recipe=4
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
toolchain_hash=$(sha256sum <"$top/cmake/mingw-w64-x86_64.cmake" | cut -d' ' -f1)
# shellcheck disable=SC2086
key="recipe $recipe; qt6-base $debian_version; mingw g++ $compiler; toolchain $toolchain_hash; host tools $host_origin; options $(echo $qt_options)"
stamp=$prefix/dorvane-qt.stamp
host_current() { [ "$host_built" = 0 ] || { [ -f "$host_stamp" ] && [ "$(cat "$host_stamp")" = "$host_key" ]; }; }
if host_current && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
    echo "Qt for Windows is current: $prefix"
    exit 0
fi

# replaceable PREFIX STAMP: fails, saying why, when PREFIX holds something
# this script did not make.
replaceable() {
    if [ -e "$1" ] && [ ! -f "$2" ] && [ -n "$(ls -A "$1" 2>/dev/null || echo not-a-folder)" ]; then
        echo "build-qt-windows.sh: $1 exists and was not made by this script; not replacing it" >&2
        exit 1
    fi
}
replaceable "$prefix" "$stamp"
[ "$host_built" = 0 ] || replaceable "$host_prefix" "$host_stamp"

mkdir -p "$cache"
work=$(mktemp -d "$cache/qt-build.XXXXXX")
cleanup() {
    if [ "${DORVANE_KEEP_QT_BUILD:-0}" = 1 ]; then
        echo "Qt build directory kept: $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

echo "Fetching qt6-base $debian_version from Debian $suite into $work"
apt="$work/apt"
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$work/src"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $suite-security main
SOURCES
cat >"$apt/apt.conf" <<CONF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
APT::Get::AllowUnauthenticated "false";
Acquire::AllowInsecureRepositories "false";
Acquire::AllowDowngradeToInsecureRepositories "false";
CONF
if [ "$(id -u)" -eq 0 ]; then
    # The downloads land in a private 0700 directory that apt's _apt user cannot enter.
    echo 'APT::Sandbox::User "root";' >>"$apt/apt.conf"
fi
mkdir -p "$apt/sources.list.d"
export APT_CONFIG="$apt/apt.conf"
apt-get -q update
if ! (cd "$work/src" && apt-get -q source --only-source "qt6-base=$debian_version"); then
    echo "build-qt-windows.sh: Debian $suite does not offer qt6-base $debian_version (any more?):" >&2
    apt-cache showsrc qt6-base | sed -n 's/^Version: /  it offers /p' >&2
    echo "  raise debian_version in this script to it" >&2
    exit 1
fi
unset APT_CONFIG
src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
[ -n "$src" ] && [ -f "$src/CMakeLists.txt" ] || { echo "qt6-base source not unpacked" >&2; exit 1; }

# install_stamped STAGED PREFIX STAMP KEY: the staged Qt, stamped, replaces
# PREFIX (made by this script, or an empty folder).
install_stamped() {
    echo "$4" >"$1/$(basename "$3")"
    rm -rf "$2"
    mkdir -p "$(dirname "$2")"
    mv "$1" "$2"
}

if [ "$host_built" = 1 ] && ! host_current; then
    echo "Building Qt $upstream's host tools into $host_prefix"
    mkdir -p "$work/host-build"
    cd "$work/host-build"
    # shellcheck disable=SC2086
    nice -n 19 "$src/configure" -prefix "$host_prefix" $host_options -- -G Ninja
    nice -n 19 cmake --build . --parallel "$jobs"
    DESTDIR=$work/host-stage nice -n 19 cmake --install .
    install_stamped "$work/host-stage$host_prefix" "$host_prefix" "$host_stamp" "$host_key"
fi

# The +dfsg tarball lacks the Wintab headers of the windows platform plugin;
# Wine ships LGPL ones that expect <windows.h> and Wintab's API calling macro first.
wintab="$src/src/3rdparty/wintab"
mkdir -p "$wintab"
for h in wintab.h pktdef.h; do
    cp "/usr/include/wine/wine/windows/$h" "$wintab/wine-$h"
    cat >"$wintab/$h" <<HEADER
#pragma once
#include <windows.h>
#include <_mingw_dxhelper.h>
#ifndef API
#define API WINAPI
#endif
#include "wine-$h"
HEADER
done

# Qt is configured for its final prefix and installed into $stage$prefix.
stage=$work/stage
staged=$stage$prefix
mkdir -p "$staged/source/wintab" "$staged/licences"
for f in "$work"/src/*.dsc "$work"/src/*.tar.*; do
    cp "$f" "$staged/source/"
done
for h in wintab.h pktdef.h wine-wintab.h wine-pktdef.h; do
    cp "$wintab/$h" "$staged/source/wintab/"
done

# The toolchain file goes with the installed Qt, so that its qt.toolchain.cmake
# refers to a file that lives as long as that Qt does. Until the move, the
# build reads it from the work folder; the paths are pointed at the final place
# after the install.
mkdir -p "$work/toolchain"
toolchain="$work/toolchain/mingw-w64-x86_64.cmake"
cp "$top/cmake/mingw-w64-x86_64.cmake" "$toolchain"
release=$(. /etc/os-release && echo "$PRETTY_NAME")
if [ "$host_built" = 1 ]; then
    host_text="Qt $upstream's host tools built first from the same source, configured with
    configure -prefix HOST $(echo $host_options)
and named by -qt-host-path HOST"
else
    host_text="Debian's own Qt $upstream host tools in /usr (-qt-host-path /usr)"
fi
# shellcheck disable=SC2086
cat >"$staged/source/README.txt" <<README
Qt $upstream (qtbase) for 64-bit Windows, as shipped with Dorvane.

Built on $release from Debian $suite's source package qt6-base
$debian_version, whose files are here as Debian publishes them; unpack them with
    dpkg-source -x qt6-base_$debian_version.dsc
then copy the four files of wintab/ into src/3rdparty/wintab/ (the Debian
source lacks them; wintab.h and pktdef.h include Wine's LGPL headers, kept
here as wine-wintab.h and wine-pktdef.h), and configure and build with:
    configure -prefix PREFIX -qt-host-path HOST $(echo $qt_options) -- -G Ninja -DCMAKE_TOOLCHAIN_FILE=PREFIX/toolchain/mingw-w64-x86_64.cmake -DQT_HOST_PATH_CMAKE_DIR=HOST/lib/cmake
    cmake --build . && cmake --install .
The toolchain file is toolchain/mingw-w64-x86_64.cmake of the built Qt, with
MinGW-w64 (x86_64-w64-mingw32-g++-posix $compiler), and
$host_text.
README
echo "$qt_options" >"$staged/source/configure-options.txt"

echo "Configuring Qt $upstream for Windows into $prefix"
mkdir -p "$work/build"
cd "$work/build"
# shellcheck disable=SC2086
nice -n 19 "$src/configure" -prefix "$prefix" -qt-host-path "$host_path" $qt_options -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"

echo "Building Qt with $jobs jobs"
nice -n 19 cmake --build . --parallel "$jobs"
DESTDIR=$stage nice -n 19 cmake --install .
mkdir -p "$staged/toolchain"
cp "$toolchain" "$staged/toolchain/"
grep -rlIF "$work/toolchain" "$staged" | while IFS= read -r f; do
    sed -i "s|$work/toolchain|$prefix/toolchain|g" "$f"
done

# The third-party parts whose licences go with the DLLs and plugins the
# program ships: every file of the source that ninja read to make them, the
# headers each object file included (from ninja's dependency log) among them.
# A file the build made in its own src/3rdparty (Qt 6.8 copies libjpeg's
# sources there, once for each sample size) counts as read from that part.
shipped="bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll plugins/platforms/qwindows.dll
 plugins/imageformats/qjpeg.dll plugins/styles/qmodernwindowsstyle.dll"
# shellcheck disable=SC2086
ninja -t inputs $shipped >"$work/inputs"
# shellcheck disable=SC2046
{ cat "$work/inputs"; ninja -t deps $(grep '\.obj$' "$work/inputs") | sed -n 's/^    //p'; } |
    sed "s|^\([^/]\)|$work/build/\1|" | xargs -d '\n' realpath -m -s |
    sed "s|^$work/build/src/3rdparty/|$src/src/3rdparty/|" | grep -F "$src/" | sort -u >"$work/used"
cmake -DSOURCE="$src" -DUSED="$work/used" -DOUT="$staged/licences" -P "$here/qt-attributions.cmake"

# What CMake reads of the installed Qt must not name the work folder, which
# goes. (qmake's .prl and .pri files name Qt's build folder, as they always
# do; nothing here reads them.)
if grep -rlIF --include='*.cmake' "$work" "$staged" >/dev/null; then
    echo "build-qt-windows.sh: the installed Qt still names the work folder:" >&2
    grep -rlIF --include='*.cmake' "$work" "$staged" >&2
    exit 1
fi
# Only now is the old Qt (made by this script, or an empty folder) replaced.
install_stamped "$staged" "$prefix" "$stamp" "$key"
echo "Qt for Windows installed: $prefix ($(du -sh "$prefix" | cut -f1))"
