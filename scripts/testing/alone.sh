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
# chroot. Where the namespaces cannot be made, this script says why and fails.
# Usage: alone.sh COMMAND [ARGUMENT...]
set -eu
options="--pid --fork --kill-child --mount --propagation unchanged --mount-proc" hint=""
if [ "$(id -u)" -ne 0 ]; then
    options="--map-current-user $options"
    hint="; an ordinary user needs a user namespace for it, which the kernel refuses inside a chroot and where user.max_user_namespaces is 0"
fi
# shellcheck disable=SC2086 # the options are words
if ! why=$(unshare $options true 2>&1); then
    echo "alone.sh: no PID namespace of its own can be made here (${why:-unshare failed})$hint" >&2
    exit 1
fi
# shellcheck disable=SC2086 # the options are words
exec unshare $options "$@"
