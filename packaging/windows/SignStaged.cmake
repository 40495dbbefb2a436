# Run by cpack between staging and packing: Dorvane.exe is signed before it
# goes into the installer and the zip (scripts/sign-windows.sh says when it
# is left unsigned).
execute_process(COMMAND sh "${CPACK_DORVANE_SIGN_SCRIPT}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/Dorvane.exe"
                COMMAND_ERROR_IS_FATAL ANY)
