#!/bin/sh
# Installs the Debian packages needed to build, run and test Dorvane, or the
# packages named as arguments instead.
# Non-interactive and idempotent: does nothing when everything is present.
# Run it as root, or as a user who may use sudo.
# Usage: install-deps.sh [PACKAGE...]
set -eu

# Beyond the compilers, Qt and GoogleTest, what the tests and scripts run:
#   ShellCheck (package shellcheck), which checks every shell script of the project
#   llvm                    llvm-symbolizer, without which LeakSanitizer's suppressions never match
#   xvfb, xdotool           the X server of the window tests; finding and driving their windows
#   x11-utils               xprop, the window class of the installed program
#   libxcb1-dev             asking the X11 window manager for a window's frame before it is shown
#   openbox                 the window manager of the desktop window tests
#   fluxbox                 desktop tests: a window manager that offers the frame request and never answers it
#   icewm                   desktop tests: a window manager that misreports a dialog's place to it
#   weston, qt6-wayland     the Wayland compositor and Qt's Wayland platform for the Wayland run
#   dpkg-dev, file, lintian, desktop-file-utils, appstream
#                           building the Debian package, and checking it
#   libxml2-utils           xmllint, which checks the JUnit report of the Windows test run
#   diffoscope-minimal      showing how two builds of the package differ when they should not
#   reprotest, faketime, disorderfs
#                           building the package again under another time, file order, locale and
#                           more, and comparing (faketime and disorderfs are two of its variations)
#   locales                 the locale sources from which a test compiles a German locale
#   imagemagick             the About window's pictures and the screenshots
#   fonts-*                 the faces the windows are laid out for
#   libqt6gui6              Qt's JPEG plugin, which decodes the About window's pictures when the program runs
#   orca, at-spi2-core, dbus-daemon
#                           the screen reader of the speech test, the accessibility bus it reads the
#                           program through, and the private session bus that bus is found on
#   qt6-base-private-dev    Qt's key mapper, which matches a key as a shortcut does on every keyboard layout
#   x11-xkb-utils           setxkbmap, the Russian and US keyboard layout of the layout test
PACKAGES="cmake ninja-build g++ make shellcheck pkg-config clang libclang-rt-14-dev llvm qt6-base-dev libgl-dev \
libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core fonts-liberation2 locales \
dpkg-dev file desktop-file-utils libxml2-utils appstream lintian xdotool x11-utils \
fonts-urw-base35 imagemagick libqt6gui6 libxcb1-dev openbox fluxbox icewm weston qt6-wayland diffoscope-minimal \
orca at-spi2-core dbus-daemon qt6-base-private-dev x11-xkb-utils reprotest faketime disorderfs"
[ "$#" -eq 0 ] || PACKAGES="$*"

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
