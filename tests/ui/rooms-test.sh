#!/bin/sh
# ui/'s rooms stand one above another, and every include of one of ui/'s
# files runs from a room to the same one or one below it, never up: what makes
# the windows (application/) above the windows (the units at ui/'s top),
# above what they are built from and stand on, down to platform/. The order is
# ui/README.md's. A file in a room not named here fails too, so that a new
# room gets its place.
# Usage: rooms-test.sh SOURCE_DIR
set -eu
cd "$1"
grep -rn '^#include "ui/' ui --include='*.h' --include='*.cpp' | awk -F: '
function room(path) {
    sub(/^ui\//, "", path)
    if (path == "Dorvane.cpp") return "start-up"
    if (path !~ /\//) return "units"
    sub(/\/.*/, "", path)
    return path
}
BEGIN {
    n = split("start-up application units forms keys controls boxes windowing program platform", order, " ")
    for (i = 1; i <= n; i++) level[order[i]] = i
}
{
    from = room($1)
    to = $3
    sub(/^#include "/, "", to)
    sub(/".*/, "", to)
    to = room(to)
    if (!(from in level) || !(to in level)) {
        print "FAIL: " $1 ":" $2 " includes from or into a room of no known place: " $3
        bad++
    } else if (level[to] < level[from]) {
        print "FAIL: " $1 ":" $2 " (" from ") includes from " to ", a room above it: " $3
        bad++
    }
    total++
}
END {
    if (total == 0) { print "FAIL: no include of ui/ files found"; exit 1 }
    printf "%d includes of ui/ files, %d running up\n", total, bad
    exit bad > 0
}'
