#!/bin/sh
# Takes a screenshot of Dorvane's main window under a private Xvfb server.
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT_PNG]
#   defaults: build, docs/main-window.png; QT_SCALE_FACTOR and the like pass through.
# Needs Xvfb, xdotool and ImageMagick's import (scripts/install-deps.sh).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
output=${2:-$root/docs/main-window.png}
mkdir -p "$(dirname "$output")"
output=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")

program="$build/ui/dorvane"
[ -x "$program" ] || { echo "screenshot: no $program; build first" >&2; exit 1; }

# shellcheck disable=SC2016
exec sh "$root/scripts/run-in-xvfb.sh" sh -c '
    set -eu
    program=$1 output=$2
    cd "$(mktemp -d)"
    "$program" & pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    window=$(xdotool search --sync --onlyvisible --name "^Dorvane\$" | head -n 1)
    sleep 1  # let the first paint finish
    import -window "$window" "$output"
    echo "screenshot: $output"
' screenshot "$program" "$output"
