#!/bin/sh
# autopkgtest on the built package: debian/tests run against the package
# installed, with its dependencies, in a minimal root of this Debian release,
# never in this system. The root is a copy, unpacked anew, of the tarball
# TESTBED (made by mmdebstrap with autopkgtest in it, when missing), and
# autopkgtest runs inside it with its `null` testbed: the root is the
# throw-away machine. bubblewrap puts it there with a /proc and a process
# namespace of its own, so that nothing the tests start outlives them.
# autopkgtest's own testbeds do not fit here: `unshare` needs subordinate ids
# that root has none of, the others a virtual machine or a container service.
# Needs root (exits 77, skipped, otherwise).
# Usage: autopkgtest.sh PACKAGE_DIR TESTBED
set -eu
packages=$(cd "$1" && pwd) testbed=$2

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the testbed, a root of its own with the package installed in it, needs root"
    exit 77
fi
set -- "$packages"/dorvane_*.changes
[ "$#" -eq 1 ] && [ -f "$1" ] || { echo "FAIL: not one dorvane_*.changes in $packages" >&2; exit 1; }
changes=$(basename "$1")

# shellcheck disable=SC1091
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
if [ ! -s "$testbed" ]; then
    echo "== a testbed of Debian $codename: $testbed"
    timeout 900 mmdebstrap --quiet --variant=apt --include=autopkgtest,ca-certificates \
        --aptopt='Acquire::Check-Valid-Until "false"' "$codename" "$testbed.new.tar" ||
        { rm -f "$testbed.new.tar"; echo "FAIL: mmdebstrap could not make the testbed" >&2; exit 1; }
    mv "$testbed.new.tar" "$testbed"
fi

root=""
trap '[ -z "$root" ] || rm -rf --one-file-system "$root"' EXIT
trap 'exit 130' INT TERM
root=$(mktemp -d)
tar -xf "$testbed" -C "$root" --exclude=./dev
mkdir -p "$root/packages"
# -U: the tarball's package lists brought up to date, and its packages, first.
status=0
timeout 1500 bwrap --bind "$root" / --dev /dev --proc /proc --ro-bind /sys /sys \
    --ro-bind /etc/resolv.conf /etc/resolv.conf --ro-bind "$packages" /packages \
    --unshare-pid --die-with-parent --chdir / \
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    autopkgtest -U "/packages/$changes" -- null || status=$?
case $status in
    0) echo "ok: autopkgtest passed in a fresh Debian $codename root" ;;
    124) echo "FAIL: autopkgtest did not finish within 1500 s" >&2 ;;
    *) echo "FAIL: autopkgtest ended with status $status (autopkgtest(1): 2 a test skipped, 4 one failed, 8 none ran, 12 and up the testbed failed)" >&2 ;;
esac
exit "$status"
