# Run by cpack between installing into its staging folder and packing it,
# with SOURCE_DATE_EPOCH set (CPackProjectConfig.cmake): the folders made
# there follow the packager's umask, which the zip would record, but a package
# wants them rwxr-xr-x whatever that umask is.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
        file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()

# Every staged file and folder gets the release's date as its time: the
# archive formats take their times from SOURCE_DATE_EPOCH themselves, but
# the installer keeps each file's own time.
execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                COMMAND_ERROR_IS_FATAL ANY)
