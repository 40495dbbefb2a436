# Run by cpack between staging and packing: Dorvane.exe is signed before it
# goes into the installer and the zip (scripts/release/sign-windows.sh says when it
# is left unsigned). It is signed once: the second package gets the same
# signed bytes, as a signature records the time it was made.
set(exe "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/Dorvane.exe")
# The folder above each generator's own, which both generators share.
get_filename_component(shared "${CPACK_TOPLEVEL_DIRECTORY}" DIRECTORY)
set(signed "${shared}/Dorvane.exe.signed")
# What the signed copy was made from: the program and the certificate and key.
file(SHA256 "${exe}" unsigned_hash)
foreach(given DORVANE_SIGN_CERT DORVANE_SIGN_KEY)
    if(NOT "$ENV{${given}}" STREQUAL "" AND EXISTS "$ENV{${given}}")
        file(SHA256 "$ENV{${given}}" given_hash)
        string(APPEND unsigned_hash " ${given_hash}")
    endif()
endforeach()
if(NOT "$ENV{DORVANE_SIGN_CERT}" STREQUAL "" AND EXISTS "${signed}" AND EXISTS "${signed}.from")
    file(READ "${signed}.from" signed_from)
    if(signed_from STREQUAL unsigned_hash)
        file(COPY_FILE "${signed}" "${exe}")
        message(STATUS "Signed: Dorvane.exe (as for the other package)")
        return()
    endif()
endif()
file(REMOVE "${signed}" "${signed}.from")
execute_process(COMMAND sh "${CPACK_DORVANE_SIGN_SCRIPT}" "${exe}" COMMAND_ERROR_IS_FATAL ANY)
if(NOT "$ENV{DORVANE_SIGN_CERT}" STREQUAL "")
    file(COPY_FILE "${exe}" "${signed}")
    file(WRITE "${signed}.from" "${unsigned_hash}")
endif()
