#!/bin/sh
# Upgrades under Wine, in a fresh prefix on the X server of DISPLAY: the
# installer of BUILD_DIR, then that of NEWER_DIR (the same tree with only the
# version raised) over it. Afterwards Windows lists one Dorvane, the newer;
# the installed folder holds exactly the newer build's files; a user's own
# Fi.dat elsewhere is untouched; the Start-menu shortcut starts the newer
# program. Then the older installer, run again, refuses to replace the newer
# Dorvane and changes nothing.
# Last, the newer release installed into another folder than the older one
# (as the directory page or /D= chooses): one Dorvane is listed, in the new
# folder, and the old folder is gone with its uninstaller.
# With CA_FILE, the newer release is a signed one: its installed uninstaller
# must be signed too, verifying against CA_FILE.
# Usage: upgrade-test.sh BUILD_DIR NEWER_DIR [CA_FILE]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
scripts="$here/../../scripts"
build=$(cd "$1" && pwd) newer=$(cd "$2" && pwd) ca_file=${3:-}
. "$here/wine-desktop.sh"

old_version=$(packed_version "$build") new_version=$(packed_version "$newer")
old_installer="$build/dorvane-$old_version-win64.exe"
new_installer="$newer/dorvane-$new_version-win64.exe"
for f in "$old_installer" "$new_installer"; do
    [ -f "$f" ] || fail "no installer $f"
done
[ "$old_version" != "$new_version" ] || fail "both builds are version $old_version"

begin_wine_test "$build/wine-upgrade"
sh "$scripts/testing/prepare-wine-prefix.sh" "$WINEPREFIX"
start_wine_session

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The value $1 of Dorvane's uninstall entry, as "TYPE DATA".
entry_value() {
    bounded -e 60 "wine reg query" $wine reg query "$uninstall_key\\Dorvane" /v "$1" | tr -d '\r' |
        sed -n "s/^ *$1 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p"
}
# Fails unless Windows lists exactly one Dorvane.
expect_one_entry() {
    entries=$(bounded -e 60 "wine reg query" $wine reg query "$uninstall_key" /s | tr -d '\r' |
        grep -c '^ *DisplayName .*Dorvane') || true
    [ "$entries" -eq 1 ] || fail "Windows lists $entries Dorvane entries, not one"
}
installed="$WINEPREFIX/drive_c/Program Files/Dorvane"
# The files a release ships, as its zip holds them, in $work/<version>.
unpack_release() {
    mkdir "$work/$2"
    (cd "$work/$2" && cmake -E tar xf "$1/dorvane-$2-win64.zip")
}
# Fails unless the installed folder holds exactly the files of release $1,
# byte for byte, and the uninstaller.
expect_installed_files_of() {
    shipped="$work/$1/dorvane-$1-win64"
    (cd "$shipped" && find . -type f | sort) >"$work/expected"
    echo ./Uninstall.exe >>"$work/expected"
    sort -o "$work/expected" "$work/expected"
    (cd "$installed" && find . -type f | sort) >"$work/actual"
    diff -u "$work/expected" "$work/actual" >&2 || fail "the installed files are not those of $1"
    while IFS= read -r f; do
        [ "$f" = ./Uninstall.exe ] || cmp -s "$shipped/$f" "$installed/$f" || fail "$f is not the one of $1"
    done <"$work/expected"
}
unpack_release "$build" "$old_version"
unpack_release "$newer" "$new_version"

bounded -q 300 "the $old_version installer" $wine "$old_installer" /S || fail "the $old_version installer failed ($?)"
[ "$(entry_value DisplayVersion)" = "REG_SZ $old_version" ] || fail "$old_version is not listed"
expect_installed_files_of "$old_version"
pass "Dorvane $old_version installed"

# The user's own table, in a folder of theirs.
own="$WINEPREFIX/drive_c/users/Public/Documents/braking"
mkdir -p "$own"
sed 's/0\.30/0.31/' "$here/../../examples/Fi.dat" >"$own/Fi.dat"
cp -p "$own/Fi.dat" "$work/own-Fi.dat"
touch -d '2026-01-02 03:04:05' "$own/Fi.dat"

status=0
bounded -q 300 "the $new_version installer" $wine "$new_installer" /S || status=$?
[ "$status" -eq 0 ] || fail "the $new_version installer over $old_version failed ($status)"
expect_one_entry
for value in "DisplayVersion=REG_SZ $new_version" \
             "InstallLocation=REG_SZ C:\\Program Files\\Dorvane" \
             "QuietUninstallString=REG_SZ \"C:\\Program Files\\Dorvane\\Uninstall.exe\" /S" \
             "NoModify=REG_DWORD 0x1" "NoRepair=REG_DWORD 0x1"; do
    [ "$(entry_value "${value%%=*}")" = "${value#*=}" ] ||
        fail "${value%%=*} is \"$(entry_value "${value%%=*}")\", not \"${value#*=}\""
done
size=$(entry_value EstimatedSize)
kib=$(du -sk "$installed" | cut -f1)
case $size in
    "REG_DWORD 0x"*) size=$(printf '%d' "${size#REG_DWORD }") ;;
    *) fail "EstimatedSize is \"$size\", not a number" ;;
esac
# Within a tenth of what the folder takes (Windows counts in KiB, rounded its own way).
[ $((size * 10)) -ge $((kib * 9)) ] && [ $((size * 10)) -le $((kib * 11)) ] ||
    fail "EstimatedSize is $size KiB for a folder of $kib KiB"
pass "one uninstall entry, $new_version, with InstallLocation, QuietUninstallString, EstimatedSize $size KiB and NoModify, NoRepair as numbers"
expect_installed_files_of "$new_version"
pass "the installed files are exactly the $new_version ones"
if [ -n "$ca_file" ]; then
    bounded 60 "osslsigncode verify" osslsigncode verify -CAfile "$ca_file" -in "$installed/Uninstall.exe" >"$work/verify" 2>&1 ||
        { cat "$work/verify" >&2; fail "the installed Uninstall.exe of $new_version is not validly signed"; }
    pass "the installed Uninstall.exe of $new_version is signed and verifies"
fi
cmp -s "$work/own-Fi.dat" "$own/Fi.dat" && [ "$(stat -c %Y "$own/Fi.dat")" = "$(date -d '2026-01-02 03:04:05' +%s)" ] ||
    fail "the user's own Fi.dat was changed"
pass "the user's own Fi.dat is untouched"

links=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/*' -name Dorvane.lnk)
[ "$(printf '%s\n' "$links" | grep -c .)" -eq 1 ] || fail "not one Start-menu shortcut Dorvane: $links"
link_windows=$(bounded -e 60 "wine winepath" $wine winepath -w "$links" | tr -d '\r')
export WINEQT_QPA_GENERIC_PLUGINS="dorvaneprobe:Z:$state"
export WINEQT_PLUGIN_PATH="Z:$build/tests/windows/plugins"
(cd "$work" && bounded -q 60 "wine start of the shortcut" $wine start "$link_windows")
wait_window Dorvane >/dev/null
expect_state 'cwd=C:\\Program Files\\Dorvane'
expect_state 'Form1 visible=1 state=normal caption=Dorvane'
focus_window Dorvane
keys alt+f c
wait_gone Dorvane
pass "the Start-menu shortcut starts the $new_version program in its folder"

status=0
bounded -q 300 "the $old_version installer" $wine "$old_installer" /S || status=$?
[ "$status" -ne 124 ] || fail "the $old_version installer did not end"
[ "$status" -ne 0 ] || fail "the $old_version installer replaced $new_version"
[ "$(entry_value DisplayVersion)" = "REG_SZ $new_version" ] || fail "the refused downgrade changed the uninstall entry"
expect_installed_files_of "$new_version"
pass "the $old_version installer refuses to replace $new_version (exit status $status) and changes nothing"

# Into another folder. The uninstaller copies itself away and returns at once:
# it is done when its entry and its folder are gone.
bounded -q 300 "the $new_version uninstaller" $wine "C:\\Program Files\\Dorvane\\Uninstall.exe" /S ||
    fail "the $new_version uninstaller failed ($?)"
uninstalled() { [ -z "$(entry_value DisplayVersion)" ] && [ ! -e "$installed" ]; }
wait_until 30 "the $new_version uninstaller to remove Dorvane" uninstalled ||
    fail "the $new_version uninstaller left Dorvane behind within 30 s"
bounded -q 300 "the $old_version installer" $wine "$old_installer" /S '/D=C:\DorvaneA' ||
    fail "the $old_version installer into C:\\DorvaneA failed ($?)"
[ "$(entry_value InstallLocation)" = 'REG_SZ C:\DorvaneA' ] || fail "$old_version is not listed in C:\\DorvaneA"
bounded -q 300 "the $new_version installer" $wine "$new_installer" /S '/D=C:\DorvaneB' ||
    fail "the $new_version installer into C:\\DorvaneB failed ($?)"
expect_one_entry
[ "$(entry_value DisplayVersion)" = "REG_SZ $new_version" ] && [ "$(entry_value InstallLocation)" = 'REG_SZ C:\DorvaneB' ] ||
    fail "the entry is not $new_version in C:\\DorvaneB: $(entry_value DisplayVersion), $(entry_value InstallLocation)"
[ ! -e "$WINEPREFIX/drive_c/DorvaneA" ] ||
    fail "the $old_version folder is left behind: $(cd "$WINEPREFIX/drive_c" && find DorvaneA | head)"
installed="$WINEPREFIX/drive_c/DorvaneB"
expect_installed_files_of "$new_version"
pass "$new_version installed into C:\\DorvaneB over $old_version in C:\\DorvaneA: one entry, the old folder gone"
