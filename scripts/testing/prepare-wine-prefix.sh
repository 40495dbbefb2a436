#!/bin/sh
# Makes a fresh 64-bit Wine prefix for the Windows tests. Usage: prepare-wine-prefix.sh DIR
# DIR is emptied first if this script made it (its stamp is there); any other
# folder that is not empty is refused. A script that removes the prefix
# afterwards does it with release_folder (scripts/lib/own-folder.sh) and the stamp
# named here.
# Debian's Wine does not find its own fonts, so they are copied in, with the
# Arial-metric Liberation fonts the windows are laid out for (in liberation2/
# on Debian 12, in liberation/ from Debian 13 on).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/own-folder.sh"
. "$here/wine-session.sh"

claim_folder "${1:-}" "$wine_prefix_stamp"
WINEPREFIX=$(cd "$1" && pwd)
export WINEPREFIX
wine_environment -all
bounded -q 300 "making the Wine prefix (wineboot --init)" "$wine" wineboot --init || {
    stop_wine_session
    exit 1
}
bounded -q 120 "the Wine prefix's first programs" "$wineserver" -w
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/wine/fonts/*.ttf "$fonts/"
for f in /usr/share/fonts/truetype/liberation2/*.ttf /usr/share/fonts/truetype/liberation/*.ttf \
    /usr/share/fonts/truetype/dejavu/*.ttf; do
    [ -f "$f" ] && cp "$f" "$fonts/"
done
if [ ! -f "$fonts/LiberationSans-Regular.ttf" ]; then
    echo "prepare-wine-prefix.sh: no Liberation Sans to copy into the prefix (Debian package fonts-liberation2)" >&2
    exit 1
fi
exit 0
