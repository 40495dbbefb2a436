#!/bin/sh
# Starts the packaged program the way its desktop entry does (Exec= in the
# Path= folder, both inside the unpacked package) on the X server of DISPLAY,
# waits until its main window "Dorvane" is visible with the window class the
# entry names, then ends it.
# Usage: run-in-xvfb.sh sh start-installed.sh DEB_DIR
set -eu
deb_dir=$1
. "$(dirname "$0")/package-root.sh"

app_pid=""
before_cleanup() {
    for pid in $app_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

cd "$root$(desktop_key Path)"
QT_QPA_PLATFORM=xcb "$root$(desktop_key Exec)" </dev/null >"$root/app.log" 2>&1 &
app_pid=$!

window=$(sh "$(dirname "$0")/../../scripts/testing/wait-for-window.sh" "$app_pid" '^Dorvane$' "$root/app.log")

# WM_CLASS(STRING) = "instance", "class": the launcher names the class.
wm_class=$(desktop_key StartupWMClass)
window_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
if [ "$window_class" != "$wm_class" ]; then
    echo "FAIL: the main window's class is \"$window_class\", the desktop entry's StartupWMClass=$wm_class" >&2
    exit 1
fi
echo "main window $window is up, class $wm_class"
