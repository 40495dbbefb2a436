# Run by cpack after packing, before it copies the package to its output
# folder and writes the checksum beside it (CPACK_PACKAGE_FILES names the
# package in cpack's own folder): the members of a Debian package take their
# modes from files made under the packager's umask, but a package wants
# them rw-r--r-- whatever that umask is.
foreach(file IN LISTS CPACK_PACKAGE_FILES)
    if(file MATCHES "\\.deb$")
        execute_process(COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/deb-member-modes.sh" "${file}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
