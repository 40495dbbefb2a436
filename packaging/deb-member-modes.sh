#!/bin/sh
# Sets the mode of every member of a Debian package (an ar archive:
# debian-binary, control.tar.*, data.tar.*) to rw-r--r--, in place. CPack
# gives each member the mode of the file it made for it on disk, which
# follows the packager's umask; the package is to be the same whatever that
# umask is.
#
# The archive is "!<arch>\n" and then, for each member, a 60-byte header
# (name 16 bytes, time 12, owner 6, group 6, mode 8, size 10, "`\n") and the
# member's data, padded with a newline to an even length. The mode field is
# octal, left-aligned and padded with spaces, as CPack and dpkg-deb write it.
# Usage: deb-member-modes.sh DEB
set -eu
deb=${1:?deb-member-modes.sh: no package named}
mode='100644  '

fail() {
    echo "deb-member-modes.sh: $deb: $1" >&2
    exit 1
}

# bytes OFFSET COUNT: COUNT bytes of the package from OFFSET, anything but
# printable ASCII and newlines shown as ?.
bytes() {
    dd if="$deb" bs=1 skip="$1" count="$2" 2>/dev/null | LC_ALL=C tr -c '[:print:]\n' '?'
}

[ "$(bytes 0 8)" = '!<arch>' ] || fail "not an ar archive"
total=$(wc -c <"$deb")
offset=8
members=0
while [ "$offset" -lt "$total" ]; do
    # The header's last byte, a newline, is dropped by $(...).
    header=$(bytes "$offset" 60)
    [ "${#header}" -eq 59 ] && [ "$(printf '%s' "$header" | cut -c59)" = '`' ] ||
        fail "no member's header at byte $offset: $header"
    size=$(printf '%s' "$header" | cut -c49-58 | tr -d ' ')
    case $size in
        '' | *[!0-9]*) fail "the member at byte $offset has no size: $header" ;;
    esac
    old=$(printf '%s' "$header" | cut -c41-48)
    case $old in
        '100'[0-7][0-7][0-7]'  ') ;;
        *) fail "the member at byte $offset is not a plain file of mode 100ddd: $header" ;;
    esac
    if [ "$old" != "$mode" ]; then
        printf '%s' "$mode" | dd of="$deb" bs=1 seek=$((offset + 40)) conv=notrunc 2>/dev/null ||
            fail "could not write the mode at byte $((offset + 40))"
    fi
    members=$((members + 1))
    offset=$((offset + 60 + size + size % 2))
done
[ "$offset" -eq "$total" ] && [ "$members" -ge 3 ] ||
    fail "$members members, ending at byte $offset of $total"
