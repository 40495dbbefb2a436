# Read by cpack before it packs, for every generator.

# The packages' file times, and the DEB generator's time stamps in the
# archive and its members, come from SOURCE_DATE_EPOCH: the sources' date
# unless the environment names one.
include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
dorvane_source_date_epoch(epoch "${CPACK_DORVANE_SOURCE_DIR}")
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")

# `cpack -D CPACK_PACKAGE_VERSION=X` packs the build as version X: the files
# that name the version (the man page) follow, through the install step.
set(ENV{DORVANE_CPACK_PACKAGE_VERSION} "${CPACK_PACKAGE_VERSION}")

# The Debian package's version names the release it is built for (DorvaneCPack.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_DEBIAN_PACKAGE_VERSION "${CPACK_PACKAGE_VERSION}${CPACK_DORVANE_DEBIAN_VERSION_SUFFIX}")
endif()
