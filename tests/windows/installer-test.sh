#!/bin/sh
# Installs Dorvane with its installer, silently, into a fresh Wine prefix on
# the X server of DISPLAY; starts it from its Start-menu shortcut as a user
# would and makes one calculation with the keyboard; starts it maximised and
# minimised from the shortcut's folder; then uninstalls it and checks that nothing is left.
#
# The program is the installed one, unchanged. Its result field is disabled,
# so nothing outside the program can copy it; the test plugin dorvaneprobe,
# which Qt loads when QT_QPA_GENERIC_PLUGINS names it (Wine passes that on as
# WINEQT_QPA_GENERIC_PLUGINS), writes down what the windows show.
# Usage: installer-test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scripts="$here/../../scripts"

. "$here/wine-desktop.sh"
# The installer this build made.
installer="$build/dorvane-$(packed_version "$build")-win64.exe"
[ -f "$installer" ] || fail "no installer $installer; make windows builds it"
begin_wine_test "$build/wine-install"
sh "$scripts/testing/prepare-wine-prefix.sh" "$WINEPREFIX"
start_wine_session

# The user's regional settings give a decimal comma.
bounded -q 60 "wine reg add" $wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f

bounded -q 300 "the installer" $wine "$installer" /S || fail "the installer failed ($?)"
installed="$WINEPREFIX/drive_c/Program Files/Dorvane"
for file in Dorvane.exe Fi.dat Uninstall.exe LICENSE.txt licences/README.txt licences/LGPL-3.0.txt \
            Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
            libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
            platforms/qwindows.dll imageformats/qjpeg.dll styles/qmodernwindowsstyle.dll; do
    [ -f "$installed/$file" ] || fail "the installer put no $file into C:\\Program Files\\Dorvane"
done
link=$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/*' -name Dorvane.lnk | head -n 1)
[ -n "$link" ] || fail "no Start-menu shortcut Dorvane"
bounded -e 60 "wine reg query" $wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | grep -qi dorvane ||
    fail "no uninstall entry for Dorvane in the registry"
pass "installed silently, shortcut: ${link#"$WINEPREFIX/drive_c/"}"
link_windows=$(bounded -e 60 "wine winepath" $wine winepath -w "$link" | tr -d '\r')

export WINEQT_QPA_GENERIC_PLUGINS="dorvaneprobe:Z:$state"
export WINEQT_PLUGIN_PATH="Z:$build/tests/windows/plugins"

# The program started through its shortcut, from another folder.
rm -f "$state"
(cd "$work" && bounded -q 60 "wine start of the shortcut" $wine start "$link_windows")
wait_window Dorvane >/dev/null
expect_state 'cwd=C:\\Program Files\\Dorvane'
expect_state 'Form1 visible=1 state=normal caption=Dorvane'
pass "started from the shortcut in the installed folder"
# Wine reports Windows 10, where Qt draws with its Vista style, which the
# shipped style plugin holds beside Windows 11's; without the plugin Qt falls
# back to its plain Windows style.
expect_state 'style=windowsvista'
pass "drawn in Windows' own style, from the shipped style plugin"

# Calculate with nothing chosen: the message box is captioned with the
# application title, made from Dorvane.exe.
focus_window Dorvane
keys Return
expect_state 'box=Dorvane|There is no any input data.'
keys Return
pass "message box captioned Dorvane"

# The four conditions from the Data menu: second class road, threadbare
# gears, wet, Ke 2,54 typed with the user's decimal comma; then 60 km/h.
# Line 18 of the sample Fi.dat gives 0.30: 2.54 × 60² / (254 × 0.30) = 120.
focus_window Dorvane; keys alt+d r; focus_window Category; keys Down Down Return; wait_gone Category
focus_window Dorvane; keys alt+d g Return; focus_window Gears; keys Left Return; wait_gone Gears
focus_window Dorvane; keys alt+d g g Return; focus_window Going; keys Right Right o; wait_gone Going
focus_window Dorvane; keys alt+d k; focus_window Ke; keys 2 comma 5 4 Return; wait_gone Ke
focus_window Dorvane; keys 6 0 Return
expect_state 'Edit2=120,00'
pass "calculated 120,00 with the sample Fi.dat and the user's decimal comma"

focus_window Dorvane; keys alt+f c
wait_gone Dorvane
pass "File > Close ended the program"

# probe_quiet: whether the probe wrote nothing for a second.
probe_quiet() { rm -f "$state" && sleep 1 && [ ! -f "$state" ]; }
# A shortcut's own "Run" setting decides how what it starts is shown, so
# start asks for it directly: Dorvane.exe in the shortcut's folder.
for show in max min; do
    rm -f "$state"
    (cd "$installed" && bounded -q 60 "wine start /$show" $wine start "/$show" Dorvane.exe)
    expect_state "Form1 visible=1 state=${show}imized caption=Dorvane"
    # Ended from outside (File > Close was checked above); gone once the probe writes no more.
    bounded -q 60 "wine taskkill" $wine taskkill /f /im Dorvane.exe || true
    wait_until 10 "Dorvane.exe's end" probe_quiet || fail "Dorvane.exe does not end"
    pass "started ${show}imized when asked to"
done

# The uninstaller copies itself away and returns at once; it is done when the folder is gone.
bounded -q 300 "the uninstaller" $wine "C:\\Program Files\\Dorvane\\Uninstall.exe" /S || fail "the uninstaller failed ($?)"
uninstalled() { [ ! -e "$installed" ] && [ ! -e "$link" ]; }
wait_until 30 "the uninstaller to remove Dorvane" uninstalled ||
    fail "left behind: $(find "$installed" "$(dirname "$link")" 2>/dev/null | head)"
[ ! -e "$(dirname "$link")" ] || fail "the Start-menu folder is left behind"
for key in 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 'HKLM\Software' 'HKCU\Software'; do
    left=$(bounded -e 60 "wine reg query" $wine reg query "$key" /s | tr -d '\r' | grep -i dorvane) || true
    [ -z "$left" ] || fail "the registry still names Dorvane under $key: $left"
done
pass "uninstalled silently, nothing left"
