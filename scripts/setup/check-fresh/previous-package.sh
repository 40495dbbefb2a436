#!/bin/sh
# Run by scripts/setup/check-fresh.sh in its fresh root, from the clone, as
# root: the Debian packages of the same commit built on the Debian release
# PREVIOUS (a code name), in a minimal root of that release made for it
# inside this one (mmdebstrap) and entered with bubblewrap, as a user of that
# release builds them (the README's lines: install-deps.sh, make package);
# its .deb files are copied to OUT, for piuparts' upgrade from them. The
# root stays in ROOT, under the fresh root, which goes as a whole.
# Usage: previous-package.sh PREVIOUS ROOT OUT
set -eu
previous=$1 root=$2 out=$3

mmdebstrap --quiet --variant=minbase --include=git,ca-certificates \
    --aptopt='Acquire::Check-Valid-Until "false"' "$previous" "$root"
git clone --quiet "$(pwd)" "$root/root/dorvane"
bwrap --bind "$root" / --dev /dev --proc /proc --ro-bind /sys /sys --ro-bind /etc/resolv.conf /etc/resolv.conf \
    --unshare-pid --die-with-parent --chdir /root/dorvane \
    env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    sh -c 'sh scripts/setup/install-deps.sh && make package'
mkdir -p "$out"
cp "$root/root/dorvane/build/package/"*.deb "$out/"
echo "previous-package: built on Debian $previous:"
ls "$out"
