#!/bin/sh
# Authenticode-signs Windows programs in place with osslsigncode, when the
# environment names a certificate and its key:
#
#   DORVANE_SIGN_CERT           the code-signing certificate (PEM or DER), with its chain
#   DORVANE_SIGN_KEY            its private key
#   DORVANE_SIGN_PASS_FILE      a file holding the key's password, if it has one
#   DORVANE_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamp server, if one is to be asked
#
# Without them the files are left unsigned, and the script says so.
# The password is read from a file, never from the command line, where other
# users of the machine could see it.
# Usage: sign-windows.sh FILE...
set -eu

if [ -z "${DORVANE_SIGN_CERT:-}" ] || [ -z "${DORVANE_SIGN_KEY:-}" ]; then
    for file in "$@"; do
        echo "Not signed (DORVANE_SIGN_CERT and DORVANE_SIGN_KEY are not set): $(basename "$file")"
    done
    exit 0
fi
for given in "$DORVANE_SIGN_CERT" "$DORVANE_SIGN_KEY" ${DORVANE_SIGN_PASS_FILE:+"$DORVANE_SIGN_PASS_FILE"}; do
    [ -r "$given" ] || { echo "sign-windows.sh: cannot read $given" >&2; exit 1; }
done

signed=""
trap '[ -z "$signed" ] || rm -f "$signed"' EXIT
trap 'exit 130' INT TERM
for file in "$@"; do
    signed="$file.signed"
    rm -f "$signed"
    set -- -certs "$DORVANE_SIGN_CERT" -key "$DORVANE_SIGN_KEY" -h sha256 -n Dorvane
    [ -z "${DORVANE_SIGN_PASS_FILE:-}" ] || set -- "$@" -readpass "$DORVANE_SIGN_PASS_FILE"
    [ -z "${DORVANE_SIGN_TIMESTAMP_URL:-}" ] || set -- "$@" -ts "$DORVANE_SIGN_TIMESTAMP_URL"
    # A time-stamp server that does not answer must not hold the build for ever.
    status=0
    timeout 300 osslsigncode sign "$@" -in "$file" -out "$signed" >/dev/null || status=$?
    if [ "$status" -ne 0 ]; then
        [ "$status" -ne 124 ] || echo "TIMED OUT: signing $file did not end within 300 s" >&2
        echo "sign-windows.sh: signing $file failed" >&2
        exit 1
    fi
    # osslsigncode makes its output under the umask; the signed file keeps
    # the mode of the one it replaces, which the zip records.
    chmod --reference="$file" "$signed"
    mv "$signed" "$file"
    signed=""
    echo "Signed: $(basename "$file")"
done
