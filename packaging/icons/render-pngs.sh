#!/bin/sh
# Renders dorvane.svg to the committed PNG sizes of the hicolor theme.
# Run after changing the SVG; needs rsvg-convert (Debian: librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" dorvane.svg -o "hicolor/${size}x${size}/dorvane.png"
done
