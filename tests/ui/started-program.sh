# shellcheck shell=sh
# Sourced by the scripts that start the program themselves: $dir, a private
# temporary folder, and $pid, which the script sets to the program's process
# once it starts it; the program is ended and the folder removed however the
# script ends (the traps are set before either exists).
dir="" pid=""
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi; [ -z "$dir" ] || rm -rf "$dir"' EXIT
trap 'exit 130' INT TERM
dir=$(mktemp -d)
