# Run by `cmake --install` before the files below are copied: writes into
# DORVANE_OUTPUT_DIR the desktop entry and the man page for the prefix being
# installed to.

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
