#!/bin/sh
# A newer release, as `make release` makes one with a certificate: a copy of
# this checkout with only the version raised, built with a throwaway
# self-signed code-signing certificate made here. osslsigncode verifies the
# signatures of its installer and of the Dorvane.exe in its zip (and refuses
# the unsigned ones of BUILD_DIR). scripts/release/release.sh, run on each release in
# a commit of its own, reports the signatures as they are and fails the
# release where signing was asked for and does not verify, or cannot be
# verified. Then upgrade-test.sh installs the newer release over the release
# of BUILD_DIR, and checks that the uninstaller it installs is signed too.
# Usage: release-test.sh BUILD_DIR QT_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
scripts="$here/../../scripts"
build=$(cd "$1" && pwd) qt=$2
. "$here/wine-desktop.sh"

version=$(packed_version "$build")
newer_version=$(echo "$version" | awk -F. '{ printf "%d.%d.%d", $1, $2, $3 + 1 }')
work=""
trap '[ -z "$work" ] || rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
work=$(mktemp -d)

openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -nodes -subj "/CN=Dorvane test signing" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
newer="$build/release-$newer_version"
DORVANE_SIGN_CERT="$work/cert.pem" DORVANE_SIGN_KEY="$work/key.pem" \
    sh "$scripts/windows/build-windows-copy.sh" "$newer" "$qt" "$newer_version"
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

# make_release NAME SOURCE WINDOWS_BUILD [VARIABLE=VALUE...]: release.sh of a
# commit of SOURCE's files, over WINDOWS_BUILD and stand-ins of the Debian
# packages, in the environment given; its status in $status, its output in
# $work/NAME.out.
. "$here/../scripts/path-without.sh"
make_release() {
    name=$1 source=$2 windows=$3
    shift 3
    if [ ! -d "$source/.git" ]; then
        git -C "$source" init -q
        git -C "$source" add -A
        git -C "$source" -c user.name=test -c user.email=test@dorvane.invalid commit -qm release
    fi
    release_version=$(source_version "$source")
    rm -rf "$work/deb"
    mkdir "$work/deb"
    for file in "dorvane_$release_version.orig.tar.gz" "dorvane_$release_version-1~deb12u1.dsc" \
                "dorvane_$release_version-1~deb12u1.debian.tar.xz" "dorvane_$release_version-1~deb12u1_amd64.deb" \
                "dorvane-dbgsym_$release_version-1~deb12u1_amd64.deb" "dorvane_$release_version-1~deb12u1_amd64.buildinfo"; do
        echo "stand-in" >"$work/deb/$file"
    done
    status=0
    env -u DORVANE_SIGN_CERT -u DORVANE_SIGN_KEY -u DORVANE_SIGN_CAFILE "$@" \
        sh "$source/scripts/release/release.sh" "$work/deb" "$windows" >"$work/$name.out" 2>&1 || status=$?
}
# expect_release NAME STATUS TEXT: the run NAME ended with STATUS (0, or 1 for
# failed), saying TEXT, and left dist/ only when it passed.
expect_release() {
    { [ "$2" -eq 0 ] && [ "$status" -eq 0 ]; } || { [ "$2" -ne 0 ] && [ "$status" -ne 0 ]; } ||
        { cat "$work/$1.out" >&2; fail "make release $1 ended with status $status"; }
    grep -qF "$3" "$work/$1.out" || { cat "$work/$1.out" >&2; fail "make release $1 does not say \"$3\""; }
    if [ "$2" -eq 0 ]; then
        [ -f "$dist/SHA256SUMS" ] || fail "make release $1 left no dist/SHA256SUMS"
    else
        [ ! -e "$dist" ] || fail "the failed make release $1 left $dist"
    fi
    if grep -q "^Signed" "$work/$1.out" && [ "$1" != signed ]; then
        fail "make release $1 says \"$(grep "^Signed" "$work/$1.out")\""
    fi
}
signing="DORVANE_SIGN_CERT=$work/cert.pem DORVANE_SIGN_KEY=$work/key.pem"
without_osslsigncode=$(path_without "$work/bin" osslsigncode)
# The newer release's Qt source, which the copy does not build, stands in.
echo "stand-in" >"$newer_build/dorvane-$newer_version-qt-source.tar.xz"
dist="$newer/src/dist"

# shellcheck disable=SC2086  # $signing: two assignments
make_release signed "$newer/src" "$newer_build" $signing DORVANE_SIGN_CAFILE="$work/cert.pem"
expect_release signed 0 "Signed, and verified by osslsigncode: dorvane-$newer_version-win64.exe Dorvane.exe (in the zip)"
grep -qF "version $newer_version-1~deb12u1, are for Debian 12 only" "$work/signed.out" ||
    fail "make release does not say which Debian release its package is for"
# Self-signed, the certificate does not verify against the system's authorities.
# shellcheck disable=SC2086
make_release untrusted "$newer/src" "$newer_build" $signing
expect_release untrusted 1 "FAIL: signing was asked for"
# shellcheck disable=SC2086
make_release no-osslsigncode "$newer/src" "$newer_build" $signing PATH="$without_osslsigncode"
expect_release no-osslsigncode 1 "osslsigncode, which verifies the signatures, is missing"
make_release no-osslsigncode-unsigned "$newer/src" "$newer_build" PATH="$without_osslsigncode"
expect_release no-osslsigncode-unsigned 0 "Signatures not checked: osslsigncode is missing"

# The unsigned release of BUILD_DIR, from a copy of this checkout's files.
mkdir "$work/source"
(cd "$here/../.." && git ls-files -z | tar --null -T - -cf -) | tar -C "$work/source" -xf -
dist="$work/source/dist"
make_release unsigned "$work/source" "$build"
expect_release unsigned 0 "NOT signed (osslsigncode found no signature): dorvane-$version-win64.exe Dorvane.exe (in the zip)"
# shellcheck disable=SC2086
make_release unsigned-asked "$work/source" "$build" $signing DORVANE_SIGN_CAFILE="$work/cert.pem"
expect_release unsigned-asked 1 "FAIL: signing was asked for"
pass "make release: signed and verified passes; asked to sign, an untrusted or missing signature, or no osslsigncode, fails; unsigned says so only when checked"

sh "$here/upgrade-test.sh" "$build" "$newer_build" "$work/cert.pem"
