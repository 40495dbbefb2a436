#!/bin/sh
# `make release`: dist/ with everything a release publishes, from the builds
# `make package` and `make windows` made: the Debian source and binary
# packages, the Windows installer and zip, the source of the Qt the Windows
# build ships, and SHA256SUMS over them all.
#
# Windows programs are signed when the environment names a certificate
# (scripts/release/sign-windows.sh); `make windows` did that already. Here osslsigncode
# verifies the signatures of the installer and of the Dorvane.exe in the zip:
# against the system's certificate authorities, or those in the file
# DORVANE_SIGN_CAFILE. When signing was asked for (DORVANE_SIGN_CERT or
# DORVANE_SIGN_KEY set) each must be signed with DORVANE_SIGN_CERT and verify,
# or the release fails and dist/ is removed; so it does for a signature that
# does not verify. A release asked for none says "not signed" only when
# osslsigncode found no signature, and "not checked" without osslsigncode.
#
# dist/ is emptied first if this script made it; another dist/ that is not
# empty is refused.
# Usage: release.sh PACKAGE_DIR WINDOWS_BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=$1 windows=$2
cd "$top"
. "$here/../lib/own-folder.sh"
. "$here/../lib/version.sh"

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "release.sh: the working tree differs from the commit; a release is made from a commit" >&2
    git status --short --untracked-files=no >&2
    exit 1
fi
version=$(source_version "$top")
[ -n "$version" ] || { echo "release.sh: no version in CMakeLists.txt" >&2; exit 1; }

dist=$top/dist
stamp=.dorvane-release
work=""
done_ok=""
# A release that fails, or is interrupted, leaves no dist/ to be taken for one.
finish() {
    [ -z "$work" ] || rm -rf "$work"
    [ -n "$done_ok" ] || release_folder "$dist" "$stamp"
}
trap finish EXIT
trap 'exit 130' INT TERM
claim_folder "$dist" "$stamp"
work=$(mktemp -d)

# The Debian packages are built for the release the build machine runs, which
# their version names (1.0.0-1~deb12u1): the source package (whose orig
# tarball is `git archive` of the commit without debian/, the same on every
# release), the program's package and its -dbgsym, and the .buildinfo that
# records what they were built with.
debian_files=""
for pattern in "dorvane_${version}.orig.tar.gz" "dorvane_${version}-*.dsc" "dorvane_${version}-*.debian.tar.xz" \
               "dorvane_${version}-*_*.deb" "dorvane-dbgsym_${version}-*_*.deb" "dorvane_${version}-*_*.buildinfo"; do
    found=$(find "$build" -maxdepth 1 -type f -name "$pattern")
    [ -n "$found" ] && [ "$(printf '%s\n' "$found" | wc -l)" -eq 1 ] ||
        { echo "release.sh: not one $pattern in $build:" $found >&2; exit 1; }
    debian_files="$debian_files $found"
done
deb_version=$(basename "$(find "$build" -maxdepth 1 -name "dorvane_${version}-*.dsc")" .dsc | cut -d_ -f2)
case $deb_version in
*~deb[0-9]*u[0-9]*) deb_for=${deb_version##*~deb} deb_for="Debian ${deb_for%u*} only" ;;
*) deb_for="the system it was built on (no Debian release named)" ;;
esac
for file in $debian_files "$windows/dorvane-$version-win64.exe" "$windows/dorvane-$version-win64.zip" \
            "$windows/dorvane-$version-qt-source.tar.xz"; do
    [ -f "$file" ] || { echo "release.sh: $file is missing" >&2; exit 1; }
    cp "$file" "$dist/"
done
(cd "$dist" && LC_ALL=C sha256sum -- * >SHA256SUMS)

# --- The signatures, as published ---
installer="$dist/dorvane-$version-win64.exe"
(cd "$work" && cmake -E tar xf "$dist/dorvane-$version-win64.zip")
program="$work/dorvane-$version-win64/Dorvane.exe"
[ -f "$program" ] || { echo "release.sh: the zip holds no dorvane-$version-win64/Dorvane.exe" >&2; exit 1; }
asked=""
[ -z "${DORVANE_SIGN_CERT:-}${DORVANE_SIGN_KEY:-}" ] || asked=1

if ! command -v osslsigncode >/dev/null 2>&1; then
    if [ -n "$asked" ]; then
        echo "FAIL: signing was asked for, and osslsigncode, which verifies the signatures, is missing" >&2
        exit 1
    fi
    echo "Signatures not checked: osslsigncode is missing (no certificate was given)."
else
    serial=""
    if [ -n "$asked" ]; then
        # The serial number of the given certificate (the first in its file), as osslsigncode prints it.
        serial=$({ openssl x509 -in "${DORVANE_SIGN_CERT:-}" -noout -serial 2>/dev/null ||
                   openssl x509 -inform DER -in "${DORVANE_SIGN_CERT:-}" -noout -serial 2>/dev/null; } |
            sed -n 's/^serial=//p') || true
        [ -n "$serial" ] || { echo "FAIL: cannot read the certificate DORVANE_SIGN_CERT=${DORVANE_SIGN_CERT:-}" >&2; exit 1; }
    fi
    set -- ${DORVANE_SIGN_CAFILE:+-CAfile "$DORVANE_SIGN_CAFILE"}
    signed="" unsigned="" failed=""
    for file in "$installer" "$program"; do
        name=$(basename "$file")
        [ "$file" = "$installer" ] || name="$name (in the zip)"
        result=0
        timeout 120 osslsigncode verify "$@" -in "$file" >"$work/verify.log" 2>&1 || result=$?
        if [ "$result" -eq 0 ] && { [ -z "$serial" ] || grep -qi "Serial : $serial\$" "$work/verify.log"; }; then
            signed="$signed $name"
        elif [ "$result" -eq 0 ]; then
            failed="$failed $name"
            echo "$name is signed with another certificate than DORVANE_SIGN_CERT:" >&2
            grep -A2 "Signer #0" "$work/verify.log" | head -n 3 >&2
        elif [ "$result" -eq 124 ]; then
            failed="$failed $name"
            echo "TIMED OUT: osslsigncode verify of $name did not end within 120 s" >&2
        elif grep -q "No signature found" "$work/verify.log"; then
            unsigned="$unsigned $name"
        else
            failed="$failed $name"
            echo "The signature of $name does not verify (osslsigncode verify ${DORVANE_SIGN_CAFILE:+-CAfile $DORVANE_SIGN_CAFILE }$(basename "$file")):" >&2
            grep -i "error\|failed" "$work/verify.log" | head -n 5 >&2
        fi
    done
    [ -z "$signed" ] || echo "Signed, and verified by osslsigncode:$signed"
    [ -z "$unsigned" ] || echo "NOT signed (osslsigncode found no signature):$unsigned"
    if [ -n "$asked" ] && [ -n "$failed$unsigned" ]; then
        echo "FAIL: signing was asked for, and these are not signed with DORVANE_SIGN_CERT and verified:$failed$unsigned" >&2
        exit 1
    fi
    if [ -n "$failed" ]; then
        echo "FAIL: these carry a signature that does not verify:$failed" >&2
        exit 1
    fi
fi
done_ok=1
echo "Release $version in $dist:"
cat "$dist/SHA256SUMS"
echo "The Debian packages, version $deb_version, are for $deb_for; build them on each release for that release."
