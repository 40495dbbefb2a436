# Run by `cmake --install` and cpack before the files below are copied: writes
# into DORVANE_OUTPUT_DIR the desktop entry and the man page for the prefix
# being installed to, and gzips the man page and the changelog with -9n (best
# compression, no name or time stamp, so the package is reproducible).

foreach(dir BINDIR DATADIR)
    if(IS_ABSOLUTE "${DORVANE_${dir}}")
        set(full_${dir} "${DORVANE_${dir}}")
    else()
        set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${DORVANE_${dir}}")
    endif()
endforeach()
set(DORVANE_EXECUTABLE "${full_BINDIR}/dorvane")
set(DORVANE_DATADIR_FULL "${full_DATADIR}")
set(DORVANE_SAMPLE_DIR "${full_DATADIR}/dorvane")

file(MAKE_DIRECTORY "${DORVANE_OUTPUT_DIR}")
configure_file("${DORVANE_SOURCE_DIR}/dorvane.desktop.in"
               "${DORVANE_OUTPUT_DIR}/${DORVANE_APP_ID}.desktop" @ONLY)
configure_file("${DORVANE_SOURCE_DIR}/dorvane.1.in" "${DORVANE_OUTPUT_DIR}/dorvane.1" @ONLY)

foreach(file "${DORVANE_OUTPUT_DIR}/dorvane.1" "${DORVANE_SOURCE_DIR}/changelog")
    get_filename_component(name "${file}" NAME)
    execute_process(COMMAND "${DORVANE_GZIP}" -9n -c "${file}"
                    OUTPUT_FILE "${DORVANE_OUTPUT_DIR}/${name}.gz"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip ${file} failed: ${status}")
    endif()
endforeach()
