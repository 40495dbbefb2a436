#!/bin/sh
# The folder that every test keeps its temporary files in (its TMPDIR).
# Usage: test-tmpdir.sh create|remove DIR
#   create  makes DIR empty, whatever an interrupted run left in it
#   remove  removes DIR, naming first what the tests left in it, such as the
#           files of a test that CTest killed at its timeout
# Either refuses a DIR that this script did not make (it has no stamp
# .dorvane-test-tmpdir) and that holds anything: a wrong path given to it
# costs no one their files.
set -eu
action=${1:-} dir=${2:?test-tmpdir.sh: no folder named}
stamp=.dorvane-test-tmpdir
. "$(dirname "$0")/../scripts/lib/own-folder.sh"

case $action in
    create)
        claim_folder "$dir" "$stamp"
        ;;
    remove)
        [ -d "$dir" ] || exit 0
        if [ ! -f "$dir/$stamp" ]; then
            echo "test-tmpdir: $dir was not made by this script (it has no $stamp); not removing it" >&2
            exit 1
        fi
        # Qt keeps its runtime folder (runtime-USER) on purpose.
        left=$(find "$dir" -mindepth 1 -maxdepth 1 ! -name 'runtime-*' ! -name "$stamp" -printf '%f ')
        [ -z "$left" ] || echo "test-tmpdir: removing what the tests left: $left"
        release_folder "$dir" "$stamp"
        ;;
    *)
        echo "usage: test-tmpdir.sh create|remove DIR" >&2
        exit 2
        ;;
esac
