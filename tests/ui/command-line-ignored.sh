#!/bin/sh
# The program reads no command line: started with the toolkit's own options
# it still shows its main window captioned "Dorvane".
# Usage: run-in-xvfb.sh sh command-line-ignored.sh PROGRAM
set -eu
program=$1
here=$(dirname "$0")
. "$here/started-program.sh"
"$program" -qwindowtitle Changed -reverse -style windows </dev/null >"$dir/log" 2>&1 &
pid=$!

sh "$here/../../scripts/testing/wait-for-window.sh" "$pid" '^Dorvane$' "$dir/log" >/dev/null
echo "main window captioned Dorvane despite the arguments"
