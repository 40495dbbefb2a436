#!/bin/sh
# Takes the screenshots in docs/pictures/ under a private Xvfb server with the
# openbox window manager, each window with its frame: the main window, then
# each window of the Data and Help menus, opened with the keyboard as a user
# would (a choice is made in each parameter dialog first).
# Usage: scripts/docs/screenshot.sh [BUILD_DIR] [OUTPUT_DIR]
#   defaults: build, docs/pictures. Writes main-window.png, dialog-category.png,
#   dialog-gears.png, dialog-going.png, dialog-ke.png, help-window.png and
#   about-window.png. QT_SCALE_FACTOR and the like pass through; the Ke list
#   follows the decimal separator of the locale the script runs in.
# Needs Xvfb, openbox, xdotool and ImageMagick's import (scripts/setup/install-deps.sh).
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
mkdir -p "${2:-$root/docs/pictures}"
output=$(cd "${2:-$root/docs/pictures}" && pwd)

program="$build/ui/dorvane"
[ -x "$program" ] || { echo "screenshot: no $program; build first" >&2; exit 1; }

# shellcheck disable=SC2016
exec sh "$root/scripts/testing/run-in-xvfb.sh" sh "$root/scripts/testing/with-openbox.sh" sh -c '
    set -eu
    program=$1 output=$2
    here=$(mktemp -d)
    cd "$here"
    "$program" & pid=$!
    trap "kill $pid 2>/dev/null || true; rm -rf \"$here\"" EXIT
    trap "exit 130" INT TERM
    # find_window NAME: the first visible window so named, waited for up to 30 s.
    find_window() {
        found=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1)
        [ -n "$found" ] || { echo "screenshot: no window $1 within 30 s" >&2; exit 1; }
        echo "$found"
    }
    main=$(find_window "^Dorvane\$")
    sleep 1  # let the first paint finish
    import -frame -window "$main" "$output/main-window.png"
    echo "screenshot: $output/main-window.png"

    # shoot MENU ITEM_KEYS CAPTION FILE CHOICE_KEYS CLOSING_KEYS: the menu of
    # Alt+MENU, the item ITEM_KEYS reach, CHOICE_KEYS in the window captioned
    # CAPTION, a picture of it, then CLOSING_KEYS.
    shoot() {
        xdotool key "alt+$1"
        sleep 0.5
        # shellcheck disable=SC2086
        xdotool key $2
        window=$(find_window "$3")
        # shellcheck disable=SC2086
        [ -z "$5" ] || xdotool key $5
        sleep 1  # let the paint finish
        import -frame -window "$window" "$output/$4"
        echo "screenshot: $output/$4"
        # shellcheck disable=SC2086
        xdotool key $6
        sleep 0.5
    }
    shoot d r "^Category\$" dialog-category.png "Down Down" Return
    shoot d "g Return" "^Gears\$" dialog-gears.png Left Return
    shoot d "g g Return" "^Going\$" dialog-going.png "Down Down" Return
    shoot d k "^Ke\$" dialog-ke.png 1 Return
    shoot h h "^How to \\.\\.\\.\$" help-window.png "" "Tab Return"
    shoot h a "^About\$" about-window.png "" Return
' screenshot "$program" "$output"
