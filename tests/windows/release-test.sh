#!/bin/sh
# A newer release, as `make release` makes one with a certificate: a copy of
# this checkout with only the version raised, built with a throwaway
# self-signed code-signing certificate made here. osslsigncode verifies the
# signatures of its installer and of the Dorvane.exe in its zip (and refuses
# the unsigned ones of BUILD_DIR); then upgrade-test.sh installs it over the
# release of BUILD_DIR.
# Usage: release-test.sh BUILD_DIR QT_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
scripts="$here/../../scripts"
build=$(cd "$1" && pwd) qt=$2
. "$here/wine-desktop.sh"

version=$(packed_version "$build")
newer_version=$(echo "$version" | awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -nodes -subj "/CN=Dorvane test signing" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
newer="$build/release-$newer_version"
DORVANE_SIGN_CERT="$work/cert.pem" DORVANE_SIGN_KEY="$work/key.pem" \
    sh "$scripts/build-windows-copy.sh" "$newer" "$qt" "$newer_version"
newer_build="$newer/src/build-windows"
installer="$newer_build/dorvane-$newer_version-win64.exe"
mkdir "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$newer_build/dorvane-$newer_version-win64.zip")
program="$work/zip/dorvane-$newer_version-win64/Dorvane.exe"

for signed in "$installer" "$program"; do
    osslsigncode verify -CAfile "$work/cert.pem" -in "$signed" >"$work/verify" 2>&1 ||
        { cat "$work/verify" >&2; fail "$(basename "$signed") of $newer_version is not validly signed"; }
    grep -q "Dorvane test signing" "$work/verify" || fail "$(basename "$signed") is not signed by the test certificate"
done
for unsigned in "$build/dorvane-$version-win64.exe" "$build/ui/Dorvane.exe"; do
    ! osslsigncode verify -CAfile "$work/cert.pem" -in "$unsigned" >/dev/null 2>&1 ||
        fail "osslsigncode verify accepts the unsigned $unsigned"
done
pass "the $newer_version installer and its Dorvane.exe are signed and verify; the unsigned ones do not"

sh "$here/upgrade-test.sh" "$build" "$newer_build"
