#!/bin/sh
# Waits until the process PID shows a visible window whose name matches
# NAME (a regular expression) on the X server of DISPLAY, and prints its id.
# Fails, showing LOG (what the program printed), if the process ends first or
# no such window appears within about a minute.
# Usage: wait-for-window.sh PID NAME LOG
set -eu
pid=$1 name=$2 log=$3
. "$(dirname "$0")/../lib/wait-until.sh"

no_window() {
    echo "FAIL: no visible window named $name; the program said:" >&2
    cat "$log" >&2
    exit 1
}
# window_shown: whether the window is there, printing its id; fails at once
# when the process has ended.
window_shown() {
    window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1) || true
    [ -z "$window" ] || { echo "$window"; return 0; }
    # An ended process not yet waited for by its parent still answers kill -0.
    state=$(ps -o stat= -p "$pid" 2>/dev/null) || state=Z
    [ "${state#Z}" = "$state" ] || no_window
    return 1
}
wait_until 60 "a window named $name" window_shown || no_window
