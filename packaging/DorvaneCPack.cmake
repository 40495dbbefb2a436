# `make package`: a Debian package where dpkg-deb is available, an archive
# elsewhere. The package's dependencies are read by dpkg-shlibdeps from the
# shared libraries the program links, so they follow the build.
set(CPACK_PACKAGE_NAME dorvane)
set(CPACK_PACKAGE_VENDOR "${DORVANE_COMPANY}")
set(CPACK_PACKAGE_CONTACT "${DORVANE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${DORVANE_WEB_ADDRESS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "braking-distance calculator for cars")
set(CPACK_PACKAGE_DESCRIPTION
"Dorvane estimates how far a car travels while it brakes, from the road
category, the state of the tyres, the state of the road surface, a
coefficient Ke and the speed. The friction coefficients come from a plain
text table, Fi.dat, read from the folder the program is started in; a sample
table is included and used when Dorvane is started from the menu.")
set(CPACK_STRIP_FILES ON)
# The platform's own steps first (signing, which changes files), then the
# normalising of what was staged.
set(CPACK_PRE_BUILD_SCRIPTS ${DORVANE_CPACK_PRE_BUILD_SCRIPTS} ${CMAKE_CURRENT_LIST_DIR}/NormalizeStaging.cmake
    ${DORVANE_CPACK_LAST_PRE_BUILD_SCRIPTS})
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Every time stamp in the packages comes from the sources' date, found when
# packing (CPackProjectConfig.cmake), so two builds of one commit give the
# same bytes.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake)
set(CPACK_DORVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR})

find_program(DORVANE_DPKG_DEB dpkg-deb)
if(UNIX AND NOT APPLE AND DORVANE_DPKG_DEB)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    # A package built on one Debian release depends on that release's Qt and
    # installs only there: its version names the release, as Debian's
    # backports name theirs (1.0.0~deb12, 1.0.0~deb13), so that the one built
    # on the newer release is also the newer version. None where the build
    # machine runs no numbered Debian release.
    cmake_host_system_information(RESULT distribution QUERY DISTRIB_ID)
    cmake_host_system_information(RESULT distribution_version QUERY DISTRIB_VERSION_ID)
    set(release_suffix "")
    if(distribution STREQUAL "debian" AND distribution_version MATCHES "^[0-9]+$")
        set(release_suffix "~deb${distribution_version}")
    endif()
    set(DORVANE_DEBIAN_VERSION_SUFFIX "${release_suffix}" CACHE STRING
        "Added to the Debian package's version: the Debian release it is built for")
    # Added when packing (CPackProjectConfig.cmake), to the version then given.
    set(CPACK_DORVANE_DEBIAN_VERSION_SUFFIX "${DORVANE_DEBIAN_VERSION_SUFFIX}")
    set(CPACK_DEBIAN_PACKAGE_SECTION math)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # Not a library: the Arial-metric face the windows are laid out for.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2 | fonts-urw-base35")
    set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
    list(APPEND CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/NormalizeDeb.cmake)
elseif(NOT CPACK_GENERATOR)
    set(CPACK_GENERATOR ZIP)
endif()

include(CPack)
