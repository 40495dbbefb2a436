# Windows: the program and everything it needs in one folder (Qt's libraries
# and the plugins it loads, the MinGW-w64 runtime, the sample Fi.dat), a zip
# of that folder, and a 64-bit NSIS installer whose Start-menu shortcut starts
# in the installed folder, where the sample Fi.dat lies, and which leaves an
# uninstaller.

# The three libraries every MinGW-w64 C++ program needs beside it.
set(DORVANE_MINGW_RUNTIME "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    list(APPEND DORVANE_MINGW_RUNTIME "${path}")
endforeach()
set(DORVANE_MINGW_RUNTIME "${DORVANE_MINGW_RUNTIME}" CACHE INTERNAL "The MinGW-w64 runtime DLLs")

install(TARGETS dorvane RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/examples/Fi.dat DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
include(${CMAKE_CURRENT_LIST_DIR}/ThirdPartyLicences.cmake)
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/licences/ DESTINATION licences)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              ${DORVANE_MINGW_RUNTIME}
        DESTINATION .)
# Qt looks for its plugins in these folders beside the program: the windows
# platform, the JPEG decoder of the About window's pictures, the native style
# (from Qt 6.7 on one plugin holds Windows 11's style and Windows Vista's).
if(TARGET Qt6::QModernWindowsStylePlugin)
    set(dorvane_style_plugin Qt6::QModernWindowsStylePlugin)
else()
    set(dorvane_style_plugin Qt6::QWindowsVistaStylePlugin)
endif()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QJpegPlugin> DESTINATION imageformats)
install(FILES $<TARGET_FILE:${dorvane_style_plugin}> DESTINATION styles)
# Debian's MinGW-w64 runtime and the Qt libraries carry symbols no user needs
# (libstdc++-6.dll shrinks from 24 to 4 MB).
install(CODE "
    file(GLOB_RECURSE dlls \"\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(dll IN LISTS dlls)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
")

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/licence.txt.in licence.txt @ONLY)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Dorvane)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)

set(CPACK_GENERATOR NSIS ZIP)
# Authenticode signatures, when the environment gives a certificate.
set(CPACK_DORVANE_SIGN_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/release/sign-windows.sh)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/SignInstaller.cmake)
set(CPACK_PACKAGE_FILE_NAME dorvane-${PROJECT_VERSION}-win64)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.nsh.in installer.nsh @ONLY)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Dorvane)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/licence.txt)
# The default installer is a 32-bit program, which a 64-bit-only Windows
# (or Wine) cannot start.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
!include '${CMAKE_CURRENT_BINARY_DIR}/installer.nsh'")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Dorvane)
set(CPACK_NSIS_PACKAGE_NAME Dorvane)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/dorvane.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/dorvane.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME Dorvane.exe)
set(CPACK_NSIS_URL_INFO_ABOUT "${DORVANE_WEB_ADDRESS}")
# An installed Dorvane is replaced by DorvaneRemoveInstalled, after the check
# that it is not newer; CPack's own removal asks first and checks nothing.
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL OFF)
# A silent install shows no pages, so it checks at the start of the files.
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "IfSilent 0 +2
  Call DorvaneRefuseDowngrade
  Call DorvaneRemoveInstalled")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "Call DorvaneCompleteUninstallEntry")
# The Start-menu shortcut "Dorvane". NSIS gives a shortcut the folder it is
# writing to as its start-in folder: the installed folder, which holds the
# sample Fi.dat.
set(CPACK_PACKAGE_EXECUTABLES Dorvane Dorvane)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The uninstaller removes the product's key only after these commands and
# would leave the vendor's (CPACK_PACKAGE_VENDOR) behind, empty. CPack writes
# the value into CPackConfig.cmake as it is and reads it back from there, so
# each backslash is doubled once more for that reading.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegKey SHCTX 'Software\\\\${DORVANE_COMPANY}\\\\Dorvane'
  DeleteRegKey /ifempty SHCTX 'Software\\\\${DORVANE_COMPANY}'")

# What the LGPL asks to go with the shipped Qt: the source it was built from,
# as Debian publishes it, with the Wintab headers and the configure options
# used, kept with that Qt by scripts/windows/build-qt-windows.sh. Written beside the
# installer and the zip, with fixed names, times and owners.
set(DORVANE_QT_SOURCE ${CMAKE_BINARY_DIR}/dorvane-${PROJECT_VERSION}-qt-source.tar.xz)
file(GLOB_RECURSE qt_source_files ${QT6_INSTALL_PREFIX}/source/*)
if(NOT qt_source_files)
    message(FATAL_ERROR "${QT6_INSTALL_PREFIX} has no source/: a Qt not made by scripts/windows/build-qt-windows.sh")
endif()
add_custom_command(OUTPUT ${DORVANE_QT_SOURCE}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/qt-source-tarball.sh ${QT6_INSTALL_PREFIX}/source
            dorvane-${PROJECT_VERSION}-qt-source ${DORVANE_QT_SOURCE}
    DEPENDS ${qt_source_files} ${CMAKE_CURRENT_LIST_DIR}/qt-source-tarball.sh
    COMMENT "Qt's source for the LGPL: ${DORVANE_QT_SOURCE}")
add_custom_target(dorvane_qt_source ALL DEPENDS ${DORVANE_QT_SOURCE})

# What both packages share.
set(CPACK_PACKAGE_NAME dorvane)
set(CPACK_PACKAGE_VENDOR "${DORVANE_COMPANY}")
set(CPACK_PACKAGE_CONTACT "${DORVANE_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${DORVANE_WEB_ADDRESS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "braking-distance calculator for cars")
set(CPACK_STRIP_FILES ON)
# Signing first, which changes files, then the normalising of what was staged,
# then the installer's file list.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/SignStaged.cmake ${CMAKE_CURRENT_LIST_DIR}/NormalizeStaging.cmake
    ${CMAKE_CURRENT_LIST_DIR}/NsisFileList.cmake)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Every time stamp in the packages comes from the release's date, found when
# packing (CPackProjectConfig.cmake), so two builds of one commit give the
# same bytes.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake)
set(CPACK_DORVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
include(CPack)
