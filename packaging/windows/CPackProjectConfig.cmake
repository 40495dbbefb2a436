# Read by cpack before it packs. The packages' file times come from
# SOURCE_DATE_EPOCH: the environment's, or else the date of the release, the
# newest entry of debian/changelog, which dpkg-buildpackage takes for the
# Debian package too.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    execute_process(COMMAND dpkg-parsechangelog -l "${CPACK_DORVANE_SOURCE_DIR}/debian/changelog" -STimestamp
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
