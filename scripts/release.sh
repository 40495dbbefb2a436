#!/bin/sh
# `make release`: dist/ with everything a release publishes, from the builds
# `make package` and `make windows` made: the Debian package, the Windows
# installer and zip, the source tarball of this commit, the source of the Qt
# the Windows build ships, and SHA256SUMS over them all.
# Windows programs are signed when the environment names a certificate
# (scripts/sign-windows.sh); `make windows` did that already.
# Usage: release.sh BUILD_DIR WINDOWS_BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
build=$1 windows=$2
cd "$top"

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "release.sh: the working tree differs from the commit; a release is made from a commit" >&2
    git status --short --untracked-files=no >&2
    exit 1
fi
version=$(sed -n 's/^project(Dorvane VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release.sh: no version in CMakeLists.txt" >&2; exit 1; }

dist=$top/dist
rm -rf "$dist"
mkdir -p "$dist"
set -- "$build"/dorvane_"$version"_*.deb
[ "$#" -eq 1 ] && [ -f "$1" ] || { echo "release.sh: not one Debian package of $version in $build" >&2; exit 1; }
for file in "$1" "$windows/dorvane-$version-win64.exe" "$windows/dorvane-$version-win64.zip" \
            "$windows/dorvane-$version-qt-source.tar.xz"; do
    [ -f "$file" ] || { echo "release.sh: $file is missing" >&2; exit 1; }
    cp "$file" "$dist/"
done
# git archive gives every file the commit's time and compresses with gzip -n:
# the same commit, the same bytes.
git archive --format=tar.gz --prefix="dorvane-$version/" -o "$dist/dorvane-$version.tar.gz" HEAD
(cd "$dist" && LC_ALL=C sha256sum -- * >SHA256SUMS)
if osslsigncode verify -in "$dist/dorvane-$version-win64.exe" 2>&1 | grep -q "No signature found"; then
    echo "The installer and Dorvane.exe are NOT signed: DORVANE_SIGN_CERT and DORVANE_SIGN_KEY were not set."
else
    echo "The installer and Dorvane.exe are signed."
fi
echo "Release $version in $dist:"
cat "$dist/SHA256SUMS"
