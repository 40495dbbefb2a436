#!/bin/sh
# Installs the Debian packages Dorvane needs that are missing, on Debian 12
# (bookworm), 13 (trixie) and 14 (forky) alike.
# Non-interactive and idempotent: does nothing when everything is present.
# Run it as root, or as a user who may use sudo.
# Usage: install-deps.sh            what building, running and packaging need
#        install-deps.sh --tests    that, and what the tests run besides
#        install-deps.sh PACKAGE... the packages named, instead
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)

# Building and packaging: the Debian package's build dependencies, named in
# debian/control's Build-Depends (with build-essential, which every Debian
# build has), installed by apt-get build-dep; and besides them (make build,
# run, package):
#   ninja-build             the generator of make's own builds
#   libgtest-dev, libgmock-dev, libbenchmark-dev
#                           the tests and the benchmarks, which make's default build builds too
#   git, distro-info        make package: the source package from the commit, the Debian release's number
#   fonts-liberation2, fonts-urw-base35, fonts-dejavu-core
#                           the faces the windows are laid out for (Arial's metrics), and a plain fallback
BUILD_PACKAGES="ninja-build libgtest-dev libgmock-dev libbenchmark-dev git distro-info \
fonts-liberation2 fonts-urw-base35 fonts-dejavu-core"

# What the tests and the project's own scripts run besides (make test,
# test-plain, test-sanitized, fuzz, bench, check-reproducible):
#   ShellCheck (package shellcheck), which checks every shell script of the project
#   clang, libclang-rt-dev  the sanitized build and the fuzz targets (AddressSanitizer, UBSan, libFuzzer);
#                           libclang-rt-dev is the runtime of the release's own clang (14 on Debian 12, 19 on 13)
#   llvm                    llvm-symbolizer, without which LeakSanitizer's suppressions never match
#   xvfb, xauth, xdotool    the X server of the window tests and the benchmarks; finding and driving their windows
#   x11-utils               xprop, which tells when a window manager has taken the screen
#   openbox                 the window manager of the desktop window tests
#   fluxbox                 desktop tests: a window manager that offers the frame request and never answers it
#   icewm                   desktop tests: a window manager that misreports a dialog's place to it
#   weston, qt6-wayland     the Wayland compositor and Qt's Wayland platform for the Wayland run
#   qt6-gtk-platformtheme   Qt's GTK theme, which the window tests run under as GNOME's desktops give it
#   fonts-cantarell, fonts-noto-core
#                           GNOME's and KDE's default fonts, which the windows meet under their themes
#   gnome-shell, dbus-bin, libglib2.0-bin
#                           GNOME's compositor for the Wayland runs on GNOME, and dbus-send and
#                           gsettings, which ask it whether it has started and set its keyboard
#   kwin-wayland, kwin-style-breeze
#                           KDE Plasma's compositor and its window frames for the Wayland runs on KDE
#   breeze-icon-theme, and Qt's SVG icon engine (qt6-svg-plugins; on Debian 12 in libqt6svg6)
#                           Plasma's icons, which the message boxes show under Plasma's Breeze style
#                           (which kwin-style-breeze brings), and what draws them
#   libwayland-dev, plasma-wayland-protocols
#                           the Wayland client library and KDE's protocol files, from which the
#                           runs on KDE build the tool that types on KWin's keyboard
#   lintian, devscripts     checking the Debian packages; devscripts has hardening-check
#   mmdebstrap, bubblewrap  the root of this release in which autopkgtest tests the installed package
#   piuparts, debootstrap   installing, removing and purging the package in clean roots piuparts makes
#   libxml2-utils           xmllint, which checks the JUnit report of the Windows test run
#   diffoscope-minimal      showing how two builds of the package differ when they should not
#   reprotest, faketime, disorderfs
#                           building the package again under another time, file order, locale and
#                           more, and comparing (faketime and disorderfs are two of its variations)
#   locales                 the locale sources from which the tests compile a German and an Estonian locale
#   orca, at-spi2-core, dbus-daemon
#                           the screen reader of the speech test, the accessibility bus it reads the
#                           program through, and the private session bus that bus is found on
#   x11-xkb-utils           setxkbmap, the Russian and US keyboard layout of the layout test
#   imagemagick             no test's: the About window's pictures and the screenshots, drawn again by hand
#                           (ui/pictures/make-pictures.sh, scripts/docs/screenshot.sh), which need the rest too
TEST_PACKAGES="shellcheck clang libclang-rt-dev llvm xvfb xauth xdotool x11-utils openbox fluxbox icewm \
weston qt6-wayland qt6-gtk-platformtheme fonts-cantarell fonts-noto-core gnome-shell dbus-bin libglib2.0-bin \
kwin-wayland kwin-style-breeze breeze-icon-theme libwayland-dev plasma-wayland-protocols lintian devscripts mmdebstrap bubblewrap \
piuparts debootstrap libxml2-utils diffoscope-minimal \
reprotest faketime disorderfs locales orca at-spi2-core dbus-daemon x11-xkb-utils imagemagick"
svg_icon_engine=qt6-svg-plugins
if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = bookworm ]; then
    svg_icon_engine=libqt6svg6
fi
TEST_PACKAGES="$TEST_PACKAGES $svg_icon_engine"

build_deps=1
case ${1:-} in
    "") PACKAGES=$BUILD_PACKAGES ;;
    --tests)
        [ "$#" -eq 1 ] || { echo "install-deps: --tests takes no packages" >&2; exit 2; }
        PACKAGES="$BUILD_PACKAGES $TEST_PACKAGES"
        ;;
    -*)
        echo "usage: install-deps.sh [--tests | PACKAGE...]" >&2
        exit 2
        ;;
    *) PACKAGES="$*" build_deps="" ;;
esac

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

# dpkg-checkbuilddeps (dpkg-dev, a build dependency itself) says whether
# debian/control's are all there.
if [ -n "$build_deps" ] && command -v dpkg-checkbuilddeps >/dev/null 2>&1 &&
    (cd "$top" && dpkg-checkbuilddeps) 2>/dev/null; then
    build_deps=""
fi

[ -z "$missing$build_deps" ] && exit 0

[ -z "$build_deps" ] || echo "Installing the build dependencies of debian/control"
[ -z "$missing" ] || echo "Installing missing packages:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "install-deps: run this as root, or install sudo" >&2
        exit 1
    fi
    SUDO="sudo"
fi
# Wait for another apt or dpkg that holds the lock rather than fail at once.
APT="apt-get -o DPkg::Lock::Timeout=900 -o Acquire::Retries=3"
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive $APT update -qq
if [ -n "$build_deps" ]; then
    # shellcheck disable=SC2086
    $SUDO env DEBIAN_FRONTEND=noninteractive $APT build-dep -y -qq --no-install-recommends "$top/" </dev/null
fi
if [ -n "$missing" ]; then
    # shellcheck disable=SC2086
    $SUDO env DEBIAN_FRONTEND=noninteractive $APT install -y -qq --no-install-recommends $missing </dev/null
fi
