#!/bin/sh
# Waits until the process PID shows a visible window whose name matches
# NAME (a regular expression) on the X server of DISPLAY, and prints its id.
# Fails, showing LOG (what the program printed), if the process ends first or
# no such window appears within about a minute.
# Usage: wait-for-window.sh PID NAME LOG
set -eu
pid=$1 name=$2 log=$3

window=""
tries=0
while [ -z "$window" ]; do
    # An ended process not yet waited for by its parent still answers kill -0.
    state=$(ps -o stat= -p "$pid" 2>/dev/null) || state=Z
    if [ "${state#Z}" != "$state" ] || [ "$tries" -ge 300 ]; then
        echo "FAIL: no visible window named $name; the program said:" >&2
        cat "$log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.2
    window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1) || true
done
echo "$window"
