#!/bin/sh
# The program reads no command line: started with the toolkit's own options
# it still shows its main window captioned "Dorvane".
# Usage: run-in-xvfb.sh sh command-line-ignored.sh PROGRAM
set -eu
program=$1
dir=$(mktemp -d)
"$program" -qwindowtitle Changed -reverse -style windows </dev/null >"$dir/log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$dir"' EXIT

window=""
tries=0
while [ -z "$window" ]; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$tries" -ge 150 ]; then
        echo "FAIL: no visible window captioned Dorvane; the program said:" >&2
        cat "$dir/log" >&2
        xdotool search --onlyvisible --name '.' getwindowname %@ >&2 2>/dev/null || true
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.2
    window=$(xdotool search --onlyvisible --name '^Dorvane$' 2>/dev/null | head -n 1) || true
done
echo "main window captioned Dorvane despite the arguments"
