# shellcheck shell=sh
# Sourced by the package tests that install into a throw-away dpkg root, never
# into this system: the root $root, whose dpkg database is $admin.
#   dpkg_in_root ARGUMENT...   dpkg on that root. The Qt libraries are not in
#                              it: dependencies are waived. It speaks English
#                              whatever the user's language, since what it says
#                              is checked.
#   downgrade_warned LOG PACKAGE FROM TO
#                              whether dpkg's output LOG warns that it takes
#                              PACKAGE down from version FROM to TO, as dpkg
#                              1.21 (Debian 12) or 1.22 (Debian 13) words it:
#     dpkg: warning: downgrading dorvane from 1.0.1 to 1.0.0
#     dpkg: warning: downgrading dorvane (1.0.1) to (1.0.0)

dpkg_in_root() {
    LC_ALL=C dpkg --root="${root:?dpkg-root.sh: set root first}" --admindir="${admin:?dpkg-root.sh: set admin first}" \
        --force-not-root --force-depends --log=/dev/null "$@"
}

downgrade_warned() {
    grep -qxF -e "dpkg: warning: downgrading $2 from $3 to $4" \
        -e "dpkg: warning: downgrading $2 ($3) to ($4)" -- "$1"
}
