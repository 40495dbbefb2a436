#!/bin/sh
# Runs a command in a PID namespace of its own, with a /proc of its own that
# shows no process outside it; the command ends with this script, and this
# script with it. The propagation of / is left as it is, and /proc alone made
# private in the new mount namespace before a proc is mounted on it, which
# then shows nowhere else: so it works inside a chroot too, whose root is no
# mount point.
# As root, the namespaces are made directly. An ordinary user makes them
# inside a user namespace that maps the user to itself, so that the command
# still runs as that user (whom a D-Bus daemon outside recognises); the kernel
# allows that where user.max_user_namespaces is above 0 (and, where it exists,
# kernel.unprivileged_userns_clone is 1: Debian's default), but never inside a
# chroot. Where the namespaces cannot be made, unshare(1) says why and this
# script fails.
# Usage: alone.sh COMMAND [ARGUMENT...]
set -eu
if [ "$(id -u)" -eq 0 ]; then
    set -- --pid "$@"
else
    set -- --map-current-user --pid "$@"
fi
exec unshare --fork --kill-child --mount --propagation unchanged --mount-proc "$@"
