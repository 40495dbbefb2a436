#!/bin/sh
# Installs the Debian packages needed to cross-build Dorvane for Windows, build
# its installer and test both under Wine. Called by `make windows` and
# `make test-windows`; does nothing when everything is present.
set -eu

# MinGW-w64 with POSIX threads (the runtime DLLs the program ships); Wine and its
# fonts, with the Arial-metric Liberation faces the windows are laid out for;
# NSIS; libwine-dev (the LGPL wintab headers Qt's windows plugin needs);
# dpkg-dev and xz-utils (apt-get source unpacks Debian's Qt source with them);
# Debian's Qt (its moc, rcc and uic are the host tools of the cross build
# where it is the Windows Qt's version; elsewhere g++ builds them from the
# same source) and the GoogleTest sources the tests are built from; Xvfb,
# xdotool and openbox with a session bus (dbus-daemon), the desktop the window
# tests and the installer test run on; osslsigncode and openssl sign the
# release and make the signing test's throwaway certificate, and diffoscope
# shows what differs when two builds do not give the same bytes; git lists the
# tracked files that the checks build again from a copy.
PACKAGES="cmake ninja-build make perl g++ g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wine wine64 libwine-dev fonts-wine nsis \
dpkg-dev xz-utils gpgv debian-archive-keyring qt6-base-dev qt6-base-dev-tools googletest \
xvfb xauth xdotool x11-utils openbox dbus-daemon fonts-liberation2 fonts-dejavu-core \
osslsigncode openssl diffoscope-minimal git"

# shellcheck disable=SC2086
exec sh "$(dirname "$0")/install-deps.sh" $PACKAGES
