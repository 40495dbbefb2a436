# shellcheck shell=sh
# Sourced by the script tests: $work, a private temporary folder, removed
# however the test ends (the trap is set before the folder is made).
work=""
trap '[ -z "$work" ] || rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
work=$(mktemp -d)
