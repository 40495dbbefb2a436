#!/bin/sh
# Checks that the package holds exactly the installed files, in their places,
# owned by root with the usual modes, and that they fit together: the desktop
# entry starts the packaged program in the folder of the sample table, and
# names the packaged icon; the metainfo names the desktop entry.
# Usage: check-files.sh DEB_DIR APP_ID SAMPLE_FI_DAT
set -eu
deb_dir=$1 app_id=$2 sample=$3
. "$(dirname "$0")/package-root.sh"

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

expected=$(sort <<LIST
-rwxr-xr-x root/root ./usr/bin/dorvane
-rw-r--r-- root/root ./usr/share/applications/$app_id.desktop
-rw-r--r-- root/root ./usr/share/doc/dorvane/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/dorvane/copyright
-rw-r--r-- root/root ./usr/share/dorvane/Fi.dat
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/24x24/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$app_id.svg
-rw-r--r-- root/root ./usr/share/man/man1/dorvane.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/$app_id.metainfo.xml
LIST
)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort)
if [ "$actual" != "$expected" ]; then
    fail "package files differ from the expected ones (- expected, + packaged):"
    printf '%s\n' "$expected" >"$root/expected"
    printf '%s\n' "$actual" >"$root/actual"
    diff -u "$root/expected" "$root/actual" >&2 || true
fi
bad_dirs=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")')
[ -z "$bad_dirs" ] || fail "folders not drwxr-xr-x root/root: $bad_dirs"

# Dependencies come from dpkg-shlibdeps, which sees the Qt and C libraries.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6widgets6; do
    case " $depends," in
        *" $lib "* | *" $lib,"*) ;;
        *) fail "Depends lacks $lib: $depends" ;;
    esac
done
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture is not $(dpkg --print-architecture)"

case $(file -b "$root/usr/bin/dorvane") in
    ELF*", stripped"*) ;;
    *) fail "usr/bin/dorvane is not a stripped ELF program: $(file -b "$root/usr/bin/dorvane")" ;;
esac
cmp "$sample" "$root/usr/share/dorvane/Fi.dat" || fail "the packaged Fi.dat is not the sample"

# gzip -9n: no name, no time stamp (bytes 3 to 7), best compression (byte 8).
for gz in usr/share/man/man1/dorvane.1.gz usr/share/doc/dorvane/changelog.gz; do
    header=$(od -An -tx1 -N9 "$root/$gz" | tr -d ' \n')
    [ "$header" = 1f8b08000000000002 ] || fail "$gz is not gzip -9n: header $header"
done

exec_path=$(desktop_key Exec)
start_dir=$(desktop_key Path)
[ "$exec_path" = /usr/bin/dorvane ] || fail "desktop entry Exec=$exec_path"
[ "$start_dir" = /usr/share/dorvane ] || fail "desktop entry Path=$start_dir"
[ -f "$root$start_dir/Fi.dat" ] || fail "no Fi.dat in the desktop entry's start folder $start_dir"
[ "$(desktop_key Icon)" = "$app_id" ] || fail "desktop entry Icon=$(desktop_key Icon), not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not launch $app_id.desktop"

# The man page tells where Fi.dat is read and where the sample lies.
man_text=$(gzip -dc "$root/usr/share/man/man1/dorvane.1.gz")
for phrase in 'current directory' '/usr/share/dorvane/Fi.dat'; do
    case $man_text in
        *"$phrase"*) ;;
        *) fail "the man page does not mention $phrase" ;;
    esac
done

exit "$status"
