#!/bin/sh
# Makes a fresh 64-bit Wine prefix for the Windows tests. Usage: prepare-wine-prefix.sh DIR
# Debian's Wine does not find its own fonts, so they are copied in, with the
# Arial-metric Liberation fonts the windows are laid out for.
set -eu
prefix=$1

rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX=$(cd "$prefix" && pwd) WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
/usr/bin/wineserver -w
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/wine/fonts/*.ttf "$fonts/"
for f in /usr/share/fonts/truetype/liberation2/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf; do
    [ -f "$f" ] && cp "$f" "$fonts/"
done
exit 0
