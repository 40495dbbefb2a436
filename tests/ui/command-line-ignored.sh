#!/bin/sh
# The program reads no command line: started with the toolkit's own options
# it still shows its main window captioned "Dorvane".
# Usage: run-in-xvfb.sh sh command-line-ignored.sh PROGRAM
set -eu
program=$1
dir="" pid=""
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi; [ -z "$dir" ] || rm -rf "$dir"' EXIT
trap 'exit 130' INT TERM
dir=$(mktemp -d)
"$program" -qwindowtitle Changed -reverse -style windows </dev/null >"$dir/log" 2>&1 &
pid=$!

sh "$(dirname "$0")/../../scripts/testing/wait-for-window.sh" "$pid" '^Dorvane$' "$dir/log" >/dev/null
echo "main window captioned Dorvane despite the arguments"
