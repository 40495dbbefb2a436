#!/bin/sh
# Runs a command in a PID namespace of its own, with a /proc of its own that
# shows no process outside it; the command ends with this script, and this
# script with it. Needs root. Also inside a chroot, whose root is no mount
# point: unshare's --mount-proc would change the propagation of / there and
# fail, so /proc alone is made private in the new mount namespace before a
# proc is mounted on it, which then shows nowhere else.
# Usage: alone.sh COMMAND [ARGUMENT...]
set -eu
exec unshare --pid --fork --kill-child --mount --propagation unchanged \
    sh -c 'mount --make-private /proc && mount -t proc proc /proc && exec "$@"' alone "$@"
