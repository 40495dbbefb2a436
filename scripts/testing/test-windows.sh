#!/bin/sh
# `make test-windows`: the tests of the Windows build under Wine, on a private
# Xvfb server, the window tests again at 192 dpi; the program's protections
# (ASLR, NX, the stack protector); the installer in a fresh Wine prefix; the
# installer and zip built again elsewhere, compared byte for byte; a newer,
# signed release installed over this one; and the tests stopped part-way. Each Wine prefix
# and its server go at the end, however the run ends.
# Usage: test-windows.sh BUILD_DIR QT_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
qt=$2

if [ -z "${DORVANE_WINDOWS_TESTS_ON_XVFB:-}" ]; then
    exec sh "$here/run-in-xvfb.sh" env DORVANE_WINDOWS_TESTS_ON_XVFB=1 sh "$0" "$@"
fi
# run-in-xvfb.sh asks Qt for xcb, which the Windows Qt does not have; each
# test names its platform itself.
unset QT_QPA_PLATFORM
export DORVANE_QT_WINDOWS="$qt"

# The prefix and its persistent server go however the run ends.
. "$here/../lib/own-folder.sh"
. "$here/wine-session.sh"
export WINEPREFIX="$build/wine-tests"
finish() {
    stop_wine_session
    release_folder "$WINEPREFIX" "$wine_prefix_stamp"
}
trap finish EXIT
trap 'exit 130' INT TERM
echo "== Wine prefix for the tests: $WINEPREFIX"
sh "$here/prepare-wine-prefix.sh" "$WINEPREFIX"
# Wine's errors stay in each test's output (a program Wine could not load says
# why there, and wine-ctest.sh tells it from the program's own failures); its
# "fixme" notes, printed by every run, do not.
wine_environment fixme-all
start_wine_session

echo "== The Windows build's tests: the core, then the windows offscreen and on Wine's own platform"
status=0
sh "$here/wine-ctest.sh" "$build" "$build/wine-tests-1.log" "$build/wine-tests-1.xml" \
    --schedule-random -j 2 -LE windows || status=1
# One at a time: these share one screen, one keyboard and one Wine desktop,
# managed by a window manager as on a Windows desktop (on a bare X server
# Wine's own focus handling leaves some modal windows stuck part-way).
sh "$here/with-openbox.sh" sh "$here/wine-ctest.sh" "$build" "$build/wine-tests-2.log" "$build/wine-tests-2.xml" \
    --schedule-random -L windows || status=1

echo "== The windows again at 192 dpi, as on a screen at 200 %: their sizes and places in Qt's pixels"
# Wine's display resolution, which each program reads as it starts; the soak
# test, long and about memory only, is left out.
for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    bounded -q 60 "setting Wine's resolution in $key" "$wine" reg add "$key" /v LogPixels /t REG_DWORD /d 192 /f ||
        status=1
done
stop_wine_session
start_wine_session
if QT_LOGGING_RULES=qt.qpa.screen=true QT_QPA_PLATFORM=windows \
    bounded 120 "a program reading the resolution" sh "$here/wine-run.sh" "$build/tests/ui/tst_unit5.exe" initTestCase 2>&1 |
    grep -q 'DPI: 192x192'; then
    sh "$here/with-openbox.sh" sh "$here/wine-ctest.sh" "$build" "$build/wine-tests-3.log" "$build/wine-tests-3.xml" \
        --schedule-random -L windows -E '^tst_soak[.]' || status=1
else
    echo "FAIL: the programs do not see Wine's resolution of 192 dpi" >&2
    status=1
fi
finish
echo "== Skipped, with the reasons the tests gave:"
sed -n -e '/^SKIP   :/p' -e '/: Skipped$/{n;p}' "$build"/wine-tests-[123].xml | sort | uniq -c
cat <<'NOTE'
Not part of the Windows run, because they test Linux only: the runs under a
plain X server (.xvfb), dorvane.command_line_ignored (started through X
without Wine), the Debian package tests (packaging.*) and the sanitizer and
fuzzing build. The installer test below stands for the package tests.
NOTE

echo "== Dorvane.exe's protections, as the PE tools read them"
sh "$here/../../tests/windows/protection-test.sh" "$build" || status=1

echo "== The installer, in a fresh Wine prefix"
sh "$here/../../tests/windows/installer-test.sh" "$build" || status=1

echo "== The installer and the zip built again, from a copy in another folder: the same bytes"
sh "$here/../release/check-reproducible-windows.sh" "$build" "$qt" || status=1

echo "== A newer release, signed with a throwaway certificate, installed over this one"
sh "$here/../../tests/windows/release-test.sh" "$build" "$qt" || status=1

echo "== The tests stopped part-way, and a Wine run that hangs: nothing of Wine left, the hang ended by its bound"
sh "$here/../../tests/windows/interrupt-test.sh" "$build" "$qt" || status=1
exit "$status"
