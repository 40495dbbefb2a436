#!/bin/sh
# Draws the two pictures of the About window with ImageMagick and writes them
# as baseline JFIF files next to this script:
#   road.jpg    105 x 144  a car braking on a country road, seen from behind
#   banner.jpg   20 x 137  a narrow maroon banner with chevrons
# The .jpg files are committed; run this only to change the pictures.
set -eu
cd "$(dirname "$0")"

jpeg="-strip -interlace none -sampling-factor 2x2 -quality 92"

# shellcheck disable=SC2086
convert -size 105x144 xc:'#7fae64' \
    \( -size 105x54 gradient:'#7fb6e4-#e4f1fa' \) -geometry +0+0 -composite \
    -fill '#8aa6b8' -draw 'polygon 0,54 0,45 14,40 30,44 46,38 62,43 80,36 96,41 105,39 105,54' \
    -fill '#5f8f4e' -draw 'polygon 0,58 0,50 20,47 40,52 60,49 80,53 105,48 105,58' \
    -fill '#45484d' -draw 'polygon 49,52 56,52 118,144 -13,144' \
    -stroke '#eeeeee' -strokewidth 1 -draw 'line 49,52 -13,144' -draw 'line 56,52 118,144' \
    -stroke none -fill '#f2d24b' \
    -draw 'polygon 52,56 53,56 53.4,62 51.6,62' \
    -draw 'polygon 51.4,68 53.6,68 54.2,78 50.8,78' \
    -draw 'polygon 50.6,88 54.4,88 55.2,102 49.8,102' \
    -fill '#26282b' \
    -draw 'polygon 35,123 40,123 33,144 26,144' \
    -draw 'polygon 65,123 70,123 79,144 72,144' \
    -fill '#2b2b2b' -draw 'ellipse 52.5,124 27,4 0,360' \
    -fill '#1b1b1b' -draw 'roundrectangle 31,112 40,125 2,2' -draw 'roundrectangle 65,112 74,125 2,2' \
    -fill '#8c1010' -draw 'roundrectangle 28,96 77,119 5,5' \
    -fill '#6e0a0a' -draw 'polygon 34,96 40,83 65,83 71,96' \
    -fill '#b8d3e6' -draw 'polygon 38,94 42,86 63,86 67,94' \
    -fill '#f4f4f4' -draw 'rectangle 45,108 60,112' \
    -fill '#ff5a4a' -draw 'roundrectangle 29,100 39,105 2,2' -draw 'roundrectangle 66,100 76,105 2,2' \
    -fill '#ffd0c8' -draw 'rectangle 31,101 36,103' -draw 'rectangle 69,101 74,103' \
    $jpeg road.jpg

# shellcheck disable=SC2086
convert -size 20x137 gradient:'#9a1010-#3c0000' \
    -fill '#c9a24a' -draw 'rectangle 0,0 1,136' -draw 'rectangle 18,0 19,136' \
    -fill none -stroke '#f3e6c8' -strokewidth 2 \
    -draw 'polyline 5,14 10,20 15,14' -draw 'polyline 5,38 10,44 15,38' \
    -draw 'polyline 5,62 10,68 15,62' -draw 'polyline 5,86 10,92 15,86' \
    -draw 'polyline 5,110 10,116 15,110' \
    $jpeg banner.jpg

identify road.jpg banner.jpg
