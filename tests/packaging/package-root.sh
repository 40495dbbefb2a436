# shellcheck shell=sh
# Sourced by the package tests after they set $deb_dir: finds the package
# there as $deb and unpacks it into the throw-away root $root. On exit,
# before_cleanup (which a test may redefine) runs and $root is removed.
deb=$(find "${deb_dir:?package-root.sh: set deb_dir first}" -maxdepth 1 -name '*.deb' | head -n 1)
if [ -z "$deb" ]; then
    echo "no package in $deb_dir" >&2
    exit 1
fi

before_cleanup() { :; }
root=$(mktemp -d)
trap 'before_cleanup; rm -rf "$root"' EXIT
trap 'exit 130' INT TERM
dpkg-deb -x "$deb" "$root"

# desktop_key KEY: the value of KEY in the packaged desktop entry.
desktop_key() {
    sed -n "s/^$1=//p" "$root"/usr/share/applications/*.desktop
}
