#!/bin/sh
# Installs the Debian packages Dorvane needs that are missing, on Debian 12
# (bookworm) and Debian 13 (trixie) alike.
# Non-interactive and idempotent: does nothing when everything is present.
# Run it as root, or as a user who may use sudo.
# Usage: install-deps.sh            what building, running and packaging need
#        install-deps.sh --tests    that, and what the tests run besides
#        install-deps.sh PACKAGE... the packages named, instead
set -eu

# Building, running and packaging (make build, run, package):
#   cmake, ninja-build, make, g++, pkg-config
#                           the build itself; pkg-config finds libxcb
#   qt6-base-dev            Qt's widgets, and its tests library
#   qt6-base-private-dev    Qt's key mapper, which matches a key as a shortcut does on every keyboard layout
#   libgl-dev               the OpenGL headers that Qt's Gui package looks for when the build is configured
#   libxcb1-dev             asking the X11 window manager for a window's frame before it is shown
#   libgtest-dev, libgmock-dev, libbenchmark-dev
#                           the tests and the benchmarks, which the default build builds too
#   dpkg-dev, file          CPack's Debian package: dpkg-shlibdeps reads the program's dependencies,
#                           after file has told which files are programs
#   libqt6gui6              Qt's JPEG plugin, which decodes the About window's pictures when the program runs
#   fonts-liberation2, fonts-urw-base35, fonts-dejavu-core
#                           the faces the windows are laid out for (Arial's metrics), and a plain fallback
BUILD_PACKAGES="cmake ninja-build make g++ pkg-config qt6-base-dev qt6-base-private-dev libgl-dev \
libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev dpkg-dev file libqt6gui6 \
fonts-liberation2 fonts-urw-base35 fonts-dejavu-core"

# What the tests and the project's own scripts run besides (make test,
# test-plain, test-sanitized, fuzz, bench, check-reproducible):
#   ShellCheck (package shellcheck), which checks every shell script of the project
#   clang, libclang-rt-dev  the sanitized build and the fuzz targets (AddressSanitizer, UBSan, libFuzzer);
#                           libclang-rt-dev is the runtime of the release's own clang (14 on Debian 12, 19 on 13)
#   llvm                    llvm-symbolizer, without which LeakSanitizer's suppressions never match
#   xvfb, xauth, xdotool    the X server of the window tests and the benchmarks; finding and driving their windows
#   x11-utils               xprop, the window class of the installed program
#   openbox                 the window manager of the desktop window tests
#   fluxbox                 desktop tests: a window manager that offers the frame request and never answers it
#   icewm                   desktop tests: a window manager that misreports a dialog's place to it
#   weston, qt6-wayland     the Wayland compositor and Qt's Wayland platform for the Wayland run
#   qt6-gtk-platformtheme   Qt's GTK theme, which the window tests run under as GNOME's desktops give it
#   fonts-cantarell, fonts-noto-core
#                           GNOME's and KDE's default fonts, which the windows meet under their themes
#   lintian, desktop-file-utils, appstream
#                           checking the Debian package, its desktop entry and its AppStream data
#   libxml2-utils           xmllint, which checks the JUnit report of the Windows test run
#   diffoscope-minimal      showing how two builds of the package differ when they should not
#   reprotest, faketime, disorderfs
#                           building the package again under another time, file order, locale and
#                           more, and comparing (faketime and disorderfs are two of its variations)
#   locales                 the locale sources from which a test compiles a German locale
#   orca, at-spi2-core, dbus-daemon
#                           the screen reader of the speech test, the accessibility bus it reads the
#                           program through, and the private session bus that bus is found on
#   x11-xkb-utils           setxkbmap, the Russian and US keyboard layout of the layout test
#   imagemagick             no test's: the About window's pictures and the screenshots, drawn again by hand
#                           (ui/pictures/make-pictures.sh, scripts/docs/screenshot.sh), which need the rest too
TEST_PACKAGES="shellcheck clang libclang-rt-dev llvm xvfb xauth xdotool x11-utils openbox fluxbox icewm \
weston qt6-wayland qt6-gtk-platformtheme fonts-cantarell fonts-noto-core lintian desktop-file-utils appstream libxml2-utils diffoscope-minimal \
reprotest faketime disorderfs locales orca at-spi2-core dbus-daemon x11-xkb-utils imagemagick"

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
    *) PACKAGES="$*" ;;
esac

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing"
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
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive $APT install -y -qq --no-install-recommends $missing </dev/null
