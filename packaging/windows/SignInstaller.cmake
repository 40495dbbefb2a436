# Run by cpack after packing: the installer is signed as Dorvane.exe was.
foreach(file IN LISTS CPACK_PACKAGE_FILES)
    if(file MATCHES "\\.exe$")
        execute_process(COMMAND sh "${CPACK_DORVANE_SIGN_SCRIPT}" "${file}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
