#!/bin/sh
# Installs the package, then the same build packed with its version raised
# (cpack -D CPACK_PACKAGE_VERSION, which the man page follows too), then the
# first again, into a throw-away dpkg root: never into this system. Checks
# that dpkg shows the newer version installed once, every file of it written
# anew and none other left, a user's own Fi.dat untouched; and that going back
# is allowed, with dpkg's warning, and gives back the older files.
# Usage: upgrade.sh CPACK CPACK_CONFIG DEB_DIR
set -eu
cpack=$1 config=$2 deb_dir=$3

old=$(find "$deb_dir" -maxdepth 1 -name '*.deb' | head -n 1)
old_version=$(dpkg-deb -f "$old" Version)
# The project's version, without the Debian release the package is built for (1.0.0~deb12).
old_upstream=${old_version%%~*}
release_suffix=${old_version#"$old_upstream"}
new_upstream=$(echo "$old_upstream" | awk -F. -v OFS=. '{ $NF = $NF + 1; print }')
new_version=$new_upstream$release_suffix
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
"$cpack" --config "$config" -G DEB -B "$work/new" -D CPACK_PACKAGE_VERSION="$new_upstream" >"$work/cpack.log" ||
    { cat "$work/cpack.log" >&2; exit 1; }
new=$(find "$work/new" -maxdepth 1 -name "dorvane_${new_version}_*.deb")
[ -n "$new" ] || { echo "FAIL: cpack made no dorvane_${new_version}_*.deb, only:" >&2; ls "$work/new" >&2; exit 1; }

root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
: >"$admin/status"
. "$(dirname "$0")/dpkg-root.sh"

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# check_installed DEB VERSION UPSTREAM: DEB at VERSION, the project's UPSTREAM, is what the root holds, alone.
check_installed() {
    shown=$(dpkg-query --admindir="$admin" -W -f='${Package} ${Version} ${Status}\n')
    [ "$shown" = "dorvane $2 install ok installed" ] || fail "dpkg shows \"$shown\", not dorvane $2 installed once"
    dpkg_in_root --verify dorvane >&2 || fail "files of dorvane $2 are changed or missing (dpkg --verify)"
    # The root holds the package's files and nothing else but dpkg's own and the user's.
    dpkg-deb -c "$1" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$work/packaged"
    (cd "$root" && find . -path ./var/lib/dpkg -prune -o -path ./home -prune -o ! -type d -print) |
        sed 's/^\.//' | sort >"$work/present"
    diff -u "$work/packaged" "$work/present" >&2 ||
        fail "the files in the root are not those of dorvane $2 (- packaged, + present)"
    gzip -dc "$root/usr/share/man/man1/dorvane.1.gz" | grep -q "\"Dorvane $3\"" ||
        fail "the installed man page is not that of $3"
    cmp -s "$work/own-Fi.dat" "$root/home/user/braking/Fi.dat" || fail "the user's own Fi.dat was changed"
    [ "$(stat -c %Y "$root/home/user/braking/Fi.dat")" = 946684800 ] || fail "the user's own Fi.dat was touched"
}

# A user's own table in a folder of theirs.
mkdir -p "$root/home/user/braking"
printf '0.5    my own first value\n' >"$work/own-Fi.dat"
cp "$work/own-Fi.dat" "$root/home/user/braking/Fi.dat"
touch -d @946684800 "$root/home/user/braking/Fi.dat"

echo "== install $old_version"
dpkg_in_root -i "$old"
check_installed "$old" "$old_version" "$old_upstream"

echo "== upgrade to $new_version"
sleep 1
touch "$work/before-upgrade"
dpkg_in_root -i "$new"
check_installed "$new" "$new_version" "$new_upstream"
not_rewritten=$(cd "$root" && find ./usr ! -type d ! -cnewer "$work/before-upgrade" -print)
[ -z "$not_rewritten" ] || fail "files not written by the upgrade: $not_rewritten"

echo "== back to $old_version"
dpkg_in_root -i "$old" 2>"$work/downgrade.log" || { cat "$work/downgrade.log" >&2; fail "dpkg refused to go back to $old_version"; }
cat "$work/downgrade.log" >&2
downgrade_warned "$work/downgrade.log" dorvane "$new_version" "$old_version" ||
    fail "dpkg did not warn of the downgrade"
check_installed "$old" "$old_version" "$old_upstream"
exit "$status"
