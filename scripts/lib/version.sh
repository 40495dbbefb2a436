# shellcheck shell=sh
# Sourced by the scripts that need Dorvane's version. It is written in one
# place, the project() line of the top-level CMakeLists.txt; a configured build
# folder carries the version it was configured with in its CPackConfig.cmake.
#
#   source_version SOURCE_DIR          the version in that checkout
#   set_source_version SOURCE_DIR V    makes it V there (a copy's only edit for
#                                      a newer release); fails if it could not
#   packed_version BUILD_DIR           the version that build folder packs

source_version() {
    sed -n 's/^project(Dorvane VERSION \([0-9.]*\) .*/\1/p' "$1/CMakeLists.txt"
}

set_source_version() {
    sed -i "s/^project(Dorvane VERSION [0-9.]*/project(Dorvane VERSION $2/" "$1/CMakeLists.txt"
    [ "$(source_version "$1")" = "$2" ]
}

packed_version() {
    sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$1/CPackConfig.cmake"
}
