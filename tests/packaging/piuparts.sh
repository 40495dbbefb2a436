#!/bin/sh
# piuparts on the built packages, in clean roots it makes itself (debootstrap,
# from Debian's mirror): installed with their dependencies, removed and
# purged, leaving nothing behind. With PREVIOUS_DIR, the packages built on
# the Debian release before this one (code name PREVIOUS) are installed there
# first, the root is upgraded to this release with these packages as the
# upgrade's, as a user upgrading Debian meets them, and then removed and
# purged. Needs root (exits 77, skipped, otherwise).
# Usage: piuparts.sh PACKAGE_DIR [PREVIOUS_DIR PREVIOUS]
set -eu
packages=$(cd "$1" && pwd)
previous=${2:+$(cd "$2" && pwd)} previous_codename=${3:-}

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: piuparts makes its roots with debootstrap and chroot, which need root"
    exit 77
fi
# shellcheck disable=SC1091
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# repository DIR FROM: DIR, a repository of the packages in FROM, as apt reads
# a folder of them.
repository() {
    mkdir -p "$1"
    cp "$2"/*.deb "$1/"
    (cd "$1" && dpkg-scanpackages . >Packages 2>"$work/scan.log") ||
        { cat "$work/scan.log" >&2; echo "FAIL: dpkg-scanpackages $2" >&2; exit 1; }
}
repository "$work/these" "$packages"
cp "$packages"/dorvane_*.changes "$work/these/"
set -- "$work/these"/dorvane_*.changes
[ "$#" -eq 1 ] && [ -f "$1" ] || { echo "FAIL: not one dorvane_*.changes in $packages" >&2; exit 1; }
changes=$1

# Debian's own mirror, the one mmdebstrap takes too; a mirror's snapshot may
# be past its Release file's Valid-Until date.
set -- --mirror http://deb.debian.org/debian --no-check-valid-until
status=0
echo "== install, remove and purge on Debian $codename"
timeout 1200 piuparts "$@" -d "$codename" "$changes" >"$work/install.log" 2>&1 || status=1
grep -E '^[0-9hms.]+ (INFO|ERROR)' "$work/install.log" | grep -Ev 'FAQ|scroll down|contact us|^[0-9hms.]+ INFO: -+$'
if [ -n "$previous" ]; then
    echo "== Debian $previous_codename's packages installed, Debian upgraded to $codename with these, then removed and purged"
    repository "$work/previous" "$previous"
    timeout 1500 piuparts "$@" -d "$previous_codename" -d "$codename" \
        --extra-repo "deb [trusted=yes] file://$work/previous ./" --bindmount "$work/previous" \
        --distupgrade-to-testdebs-from "$work/these" "$changes" >"$work/upgrade.log" 2>&1 || status=1
    grep -E '^[0-9hms.]+ (INFO|ERROR)' "$work/upgrade.log" | grep -Ev 'FAQ|scroll down|contact us|^[0-9hms.]+ INFO: -+$'
    grep -E '^  (Unpacking|Setting up) dorvane' "$work/upgrade.log"
fi
if [ "$status" -ne 0 ]; then
    echo "FAIL: piuparts; the end of its logs:" >&2
    tail -n 40 "$work"/*.log >&2
fi
exit "$status"
