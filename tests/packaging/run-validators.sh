#!/bin/sh
# Runs the validators on the package: lintian on the whole of it (errors and
# warnings fail), desktop-file-validate on the desktop entry, appstreamcli on
# the metainfo without using the network.
# Usage: run-validators.sh DEB_DIR
set -eu
deb_dir=$1
. "$(dirname "$0")/package-root.sh"

status=0
lintian --fail-on error,warning "$deb" || status=1
for desktop in "$root"/usr/share/applications/*.desktop; do
    desktop-file-validate "$desktop" || status=1
done
for metainfo in "$root"/usr/share/metainfo/*.xml; do
    appstreamcli validate --no-net "$metainfo" || status=1
done
exit "$status"
