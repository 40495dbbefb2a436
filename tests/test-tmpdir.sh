#!/bin/sh
# The folder that every test keeps its temporary files in (its TMPDIR).
# Usage: test-tmpdir.sh create|remove DIR
#   create  makes DIR empty, whatever an interrupted run left in it
#   remove  removes DIR, naming first what the tests left in it, such as the
#           files of a test that CTest killed at its timeout
set -eu
action=$1 dir=${2:?test-tmpdir.sh: no folder named}

case $action in
    create)
        rm -rf "$dir"
        mkdir -p "$dir"
        ;;
    remove)
        if [ -d "$dir" ]; then
            # Qt keeps its runtime folder (runtime-USER) on purpose.
            left=$(find "$dir" -mindepth 1 -maxdepth 1 ! -name 'runtime-*' -printf '%f ')
            [ -z "$left" ] || echo "test-tmpdir: removing what the tests left: $left"
            rm -rf "$dir"
        fi
        ;;
    *)
        echo "usage: test-tmpdir.sh create|remove DIR" >&2
        exit 2
        ;;
esac
