#!/bin/sh
# `make package`: Dorvane's Debian source and binary packages, built by
# dpkg-buildpackage for the Debian release this machine runs, into OUT:
#   dorvane_<upstream>.orig.tar.gz     `git archive` of the commit, without debian/
#   dorvane_<version>.dsc, .debian.tar.xz, _<arch>.deb, -dbgsym_..._<arch>.deb,
#   _<arch>.buildinfo, _<arch>.changes
#   dorvane-<upstream>/                the tree they were built in
# The commit is HEAD, or, where the working tree differs from it, a commit of
# the working tree as `git add -A` would take it, made aside (HEAD, the index
# and the branch stay as they are).
#
# A package built on one Debian release depends on that release's libraries
# and is for it alone; its version says which, as Debian's own updates of a
# released package do: the version of debian/changelog's newest entry with
# ~deb<N>u1 added (1.0.0-1~deb12u1 on Debian 12), below the unmarked version
# and below the next release's build, so that upgrading Debian upgrades Dorvane.
# In the tree built, that entry takes the version and the release's code name,
# and says so; it keeps its date, the release's one date, from which
# dpkg-buildpackage takes SOURCE_DATE_EPOCH (an entry of its own would need
# a later date, lintian says, and dch would date it now).
#
# Where a later release's lintian finds old what Debian 12 needs, the tree
# built there overrides it, with the reason (see below).
#
# OUT is emptied first if this script made it; another folder that is not
# empty is refused. The build's dependencies must be installed
# (scripts/setup/install-deps.sh does it); dpkg-buildpackage checks them.
# Usage: debian-package.sh OUT [DPKG_BUILDPACKAGE_ARG...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
out=${1:?debian-package.sh: no output folder named}
shift
. "$here/../lib/own-folder.sh"

say() { echo "debian-package.sh: $*"; }
die() {
    say "$*" >&2
    exit 1
}

# The Debian release: its number, which testing has not in os-release, where
# distro-info finds it from the code name.
# shellcheck disable=SC1091
. /etc/os-release
[ "${ID:-}" = debian ] || die "builds for Debian only, not ${PRETTY_NAME:-this system}"
codename=${VERSION_CODENAME:?debian-package.sh: /etc/os-release names no Debian release}
number=${VERSION_ID:-}
case $number in
    "" | *[!0-9]*) number=$(debian-distro-info --series="$codename" --release) ||
        die "distro-info (package distro-info) knows no number of Debian \"$codename\"" ;;
esac

changelog=$top/debian/changelog
version=$(dpkg-parsechangelog -l "$changelog" -SVersion)
upstream=${version%-*}
suffix="~deb${number}u1"

claim_folder "$out" .dorvane-debian-package
out=$(cd "$out" && pwd)

cd "$top"
commit=$(git rev-parse HEAD)
index=$out/index
trap 'rm -f "$index"' EXIT
trap 'exit 130' INT TERM
GIT_INDEX_FILE=$index git read-tree HEAD
GIT_INDEX_FILE=$index git add -A
tree=$(GIT_INDEX_FILE=$index git write-tree)
rm -f "$index"
if [ "$tree" = "$(git rev-parse "HEAD^{tree}")" ]; then
    say "building $commit"
else
    date=$(dpkg-parsechangelog -l "$changelog" -SDate)
    commit=$(GIT_AUTHOR_NAME=debian-package.sh GIT_AUTHOR_EMAIL=none GIT_AUTHOR_DATE=$date \
        GIT_COMMITTER_NAME=debian-package.sh GIT_COMMITTER_EMAIL=none GIT_COMMITTER_DATE=$date \
        git commit-tree "$tree" -p HEAD -m "The working tree, for debian-package.sh")
    say "building the working tree, which differs from HEAD, as commit $commit"
fi

orig=$out/dorvane_$upstream.orig.tar.gz
source=$out/dorvane-$upstream
git archive --format=tar.gz --prefix="dorvane-$upstream/" -o "$orig" "$commit" -- . ':(exclude)debian'
tar -xzf "$orig" -C "$out"
git archive "$commit" debian | tar -xf - -C "$source"

awk -v header="dorvane ($version$suffix) $codename; urgency=medium" \
    -v note="  * Built for Debian $number ($codename)." \
    'NR == 1 { print header; next } NR == 2 { print; print note; next } { print }' \
    "$changelog" >"$source/debian/changelog"

# From Debian 14 on, lintian finds old or redundant what the same source needs
# on Debian 12, and the tree built there says why in its overrides.
if [ "$number" -ge 14 ]; then
    cat >>"$source/debian/source/lintian-overrides" <<'OVERRIDES'
# Debian 12's debhelper has compat 14 still open for changes; 13 is its newest
# settled level, and the one level every supported release builds with.
dorvane source: package-uses-old-debhelper-compat-version 13
# dpkg takes these for given from 1.22.13 on; Debian 12's lintian asks for
# Priority, and its dpkg 1.21 builds as root without Rules-Requires-Root.
dorvane source: redundant-priority-optional-field [debian/control:*]
dorvane source: redundant-rules-requires-root-no-field [debian/control:*]
OVERRIDES
fi

say "dorvane $version$suffix for Debian $number ($codename), in $out"
cd "$source"
dpkg-buildpackage -us -uc -sa "$@"
