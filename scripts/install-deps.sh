#!/bin/sh
# Installs the Debian packages needed to build, run and test Dorvane.
# Non-interactive and idempotent: does nothing when everything is present.
set -eu

# libqt6gui6 holds Qt's JPEG plugin, which decodes the About window's pictures when the program runs.
PACKAGES="cmake ninja-build g++ make pkg-config clang libclang-rt-14-dev qt6-base-dev libgl-dev \
libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth fonts-dejavu-core fonts-liberation2 locales \
dpkg-dev file desktop-file-utils appstream lintian xdotool x11-utils \
fonts-urw-base35 imagemagick libqt6gui6"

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
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing </dev/null
