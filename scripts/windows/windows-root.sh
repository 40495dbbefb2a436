#!/bin/sh
# Where the Windows build and its tests run. Qt 6.8 cross-builds only with
# MinGW-w64 11 or later (its windows platform plugin includes the system's UI
# Automation headers), which Debian 13 has and Debian 12 has not. So on Debian
# 13 and later everything Windows runs on the machine itself; on an older
# release it runs in a minimal Debian 13 root made for it, with the packages
# scripts/setup/install-deps-windows.sh names, kept in the cache beside the
# Windows Qt and made again when that list changes.
#
# Usage: windows-root.sh COMMAND [ARG...]  runs COMMAND, on the machine or in the root
#        windows-root.sh --needed          succeeds when this machine needs the root
#        windows-root.sh --prepare         makes the root when it is missing or stale
#
# In the root, COMMAND sees this checkout (and, for a worktree, its git
# repository, read-only) and the cache at the same paths as outside (the
# Windows Qt and the build folders name the same places in and out), the
# machine's /dev, /sys, /tmp and network, and a process namespace of its own:
# when COMMAND ends, or whoever started it goes, every process started in the
# root goes with it. A signal to the caller's process
# group (Ctrl-C, a CI runner's stop) reaches COMMAND's processes as outside;
# they end as they would there, and this script ends with COMMAND's status
# (tests/windows/windows-root-test.sh). Making the root (mmdebstrap) and entering it
# (bubblewrap) need root, through sudo for a user; COMMAND then runs as that
# user, with the same HOME.
#
#   DORVANE_WINDOWS_ROOT  where the root is (default ~/.cache/dorvane/windows-root-trixie)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/dorvane
root=${DORVANE_WINDOWS_ROOT:-$cache/windows-root-trixie}
suite=trixie

say() { echo "windows-root.sh: $*" >&2; }

needed() {
    # Debian's VERSION_ID is its major release; testing and sid have none.
    version=$(. /etc/os-release && echo "${VERSION_ID:-}")
    case $version in
        "" | *[!0-9]*) return 1 ;;
    esac
    [ "$version" -lt 13 ]
}

case ${1:-} in
    --needed)
        needed
        exit
        ;;
    "")
        echo "usage: windows-root.sh COMMAND [ARG...] | --needed | --prepare" >&2
        exit 2
        ;;
esac
if ! needed; then
    [ "$1" != --prepare ] || exit 0
    exec "$@"
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
uid=$(id -u) gid=$(id -g)

# What makes the root current: the package lists it was made with.
recipe=1
key="recipe $recipe; debian $suite; $(cat "$top/scripts/setup/install-deps-windows.sh" "$top/scripts/setup/install-deps.sh" |
    sha256sum | cut -d' ' -f1)"
stamp=$root.stamp

# run_in ROOT AS COMMAND...: COMMAND in ROOT, as described above; AS is "user"
# (the caller's ids) or "root".
run_in() {
    in_root=$1 as=$2
    shift 2
    place=$(pwd)
    case $place/ in
        "$top"/* | "$cache"/*) ;;
        *) place=$top ;;
    esac
    mkdir -p "$cache"
    # A user's command runs under their own ids in the root too.
    as_user=""
    [ "$as" = root ] || [ "$uid" -eq 0 ] || as_user="setpriv --reuid=$uid --regid=$gid --clear-groups --"
    # A signal to the caller's process group (Ctrl-C, a timeout) goes to
    # COMMAND's processes, which end as they would outside, cleaning up after
    # themselves; bubblewrap, which ends the whole namespace when it goes,
    # ignores it and waits for them. So does this script, which then ends with
    # COMMAND's status.
    # A checkout that is a worktree of git keeps its repository elsewhere,
    # which the steps that list or clone its files read.
    git_dir=$(git -C "$top" rev-parse --path-format=absolute --git-common-dir 2>/dev/null) || git_dir=""
    case $git_dir/ in
        / | "$top"/*) git_bind="" ;;
        *) git_bind="--ro-bind $git_dir $git_dir" ;;
    esac
    trap '' INT TERM HUP
    status=0
    # shellcheck disable=SC2086
    $SUDO bwrap --bind "$in_root" / --dev-bind /dev /dev --proc /proc --ro-bind /sys /sys \
        --bind /tmp /tmp --ro-bind /etc/resolv.conf /etc/resolv.conf \
        --bind "$top" "$top" --bind "$cache" "$cache" $git_bind --chdir "$place" \
        --unshare-pid --die-with-parent --setenv HOME "$HOME" \
        $as_user env --default-signal=INT,TERM,HUP "$@" || status=$?
    trap 'exit 130' INT TERM HUP
    return "$status"
}

current() { [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ] && [ -x "$root/usr/bin/env" ]; }
# Only a root this script made (its stamp is beside it) is replaced.
if ! current && [ -e "$root" ] && [ ! -f "$stamp" ]; then
    say "$root exists and was not made by this script; not replacing it"
    exit 1
fi
# Entering the root needs bubblewrap, whether the root is made now or was before.
sh "$top/scripts/setup/install-deps.sh" bubblewrap

if ! current; then
    sh "$top/scripts/setup/install-deps.sh" mmdebstrap debian-archive-keyring
    mkdir -p "$cache"
    new=$(mktemp -d "$root.new.XXXXXX")
    cleanup() { [ -z "$new" ] || $SUDO rm -rf --one-file-system "$new"; }
    trap cleanup EXIT
    trap 'exit 130' INT TERM HUP
    say "making a Debian 13 root for the Windows build in $root"
    $SUDO mmdebstrap --quiet --variant=minbase --include=ca-certificates,git "$suite" "$new/root"
    # Its packages, installed by the script that installs them on a Debian 13 machine.
    run_in "$new/root" root sh "$top/scripts/setup/install-deps-windows.sh"
    $SUDO rm -rf --one-file-system "$root"
    $SUDO mv "$new/root" "$root"
    $SUDO rmdir "$new"
    new=""
    echo "$key" >"$stamp"
    say "the root is ready: $root ($($SUDO du -sh --one-file-system "$root" | cut -f1))"
fi
[ "$1" != --prepare ] || exit 0
run_in "$root" user "$@" || exit
