# The licences/ folder shipped beside Dorvane.exe: the licence of everything
# in the folder that is not Dorvane's own, taken from where it comes from.
#
#   Qt's licences                the LGPL-3.0 and the GPL-3.0 it builds on,
#                                from Debian's common licences
#   qt-<part>.txt                each third-party part compiled into the
#                                shipped Qt, written by the Qt build
#   the MinGW-w64 runtime        the GCC Runtime Library Exception and the
#                                winpthreads licence, from Debian's packages
#                                that ship the DLLs, with their whole
#                                copyright files
#   LGPL-2.1.txt                 Wine's Wintab headers, compiled into the
#                                windows platform plugin
set(licences ${CMAKE_CURRENT_BINARY_DIR}/licences)
file(REMOVE_RECURSE ${licences})
file(MAKE_DIRECTORY ${licences})

function(dorvane_copy_licence from to)
    if(NOT EXISTS "${from}")
        message(FATAL_ERROR "The licence ${from} is missing (scripts/setup/install-deps-windows.sh installs it)")
    endif()
    configure_file("${from}" "${licences}/${to}" COPYONLY)
endfunction()

# The text of FILE from the line FIRST to the line LAST, both included.
function(dorvane_licence_extract file first last to)
    file(READ "${file}" text)
    string(FIND "${text}" "${first}" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "'${first}' not found in ${file}")
    endif()
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "${last}" end)
    if(end EQUAL -1)
        message(FATAL_ERROR "'${last}' not found after '${first}' in ${file}")
    endif()
    string(LENGTH "${last}" length)
    math(EXPR end "${end} + ${length}")
    string(SUBSTRING "${text}" 0 ${end} text)
    file(WRITE "${licences}/${to}" "From ${file}:\n\n${text}\n")
endfunction()

dorvane_copy_licence(/usr/share/common-licenses/LGPL-3 LGPL-3.0.txt)
dorvane_copy_licence(/usr/share/common-licenses/GPL-3 GPL-3.0.txt)
dorvane_copy_licence(/usr/share/common-licenses/LGPL-2.1 LGPL-2.1.txt)

set(gcc_copyright /usr/share/doc/gcc-mingw-w64-base/copyright)
set(mingw_copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright)
dorvane_licence_extract(${gcc_copyright} "GCC RUNTIME LIBRARY EXCEPTION"
    "requirements of the license of GCC." gcc-runtime-library-exception.txt)
dorvane_licence_extract(${mingw_copyright} "Files: mingw-w64-libraries/winpthreads/*"
    "Files: mingw-w64-libraries/winstorecompat/*" winpthreads-files.txt)
dorvane_licence_extract(${mingw_copyright} "License: expat\n Permission"
    "OTHER DEALINGS IN THE\n SOFTWARE." winpthreads-expat.txt)
dorvane_licence_extract(${mingw_copyright} "License: BSD-3-clause\n Redistribution"
    "POSSIBILITY OF SUCH DAMAGE." winpthreads-bsd.txt)
set(winpthreads "libwinpthread-1.dll, from Debian's package mingw-w64-x86-64-dev\n")
foreach(part files expat bsd)
    file(READ ${licences}/winpthreads-${part}.txt text)
    string(REGEX REPLACE "^From [^\n]*\n\n" "" text "${text}")
    string(REGEX REPLACE "\nFiles: mingw-w64-libraries/winstorecompat/\\*\n$" "\n" text "${text}")
    string(APPEND winpthreads "\n${text}")
    file(REMOVE ${licences}/winpthreads-${part}.txt)
endforeach()
file(WRITE ${licences}/winpthreads.txt "${winpthreads}")
dorvane_copy_licence(${gcc_copyright} mingw-w64-gcc-copyright.txt)
dorvane_copy_licence(${mingw_copyright} mingw-w64-copyright.txt)

# The Qt build's licences of its third-party parts, and its list of them.
set(qt_licences ${QT6_INSTALL_PREFIX}/licences)
if(NOT EXISTS ${qt_licences}/index.txt)
    message(FATAL_ERROR "${QT6_INSTALL_PREFIX} has no licences/index.txt: "
                        "a Qt not made by scripts/windows/build-qt-windows.sh")
endif()
file(GLOB qt_parts RELATIVE ${qt_licences} ${qt_licences}/*.txt)
list(REMOVE_ITEM qt_parts index.txt)
foreach(part IN LISTS qt_parts)
    dorvane_copy_licence(${qt_licences}/${part} qt-${part})
endforeach()
file(READ ${qt_licences}/index.txt qt_index)
string(REGEX REPLACE "\n([^\n:]+\\.txt):" "\nqt-\\1:" qt_index "\n${qt_index}")

file(WRITE ${licences}/README.txt
"Licences of what Dorvane ships that is not Dorvane's own
(Dorvane's own licence is LICENSE.txt, one folder up).

Qt ${Qt6_VERSION}: Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll and the plugins in
platforms, imageformats and styles
  LGPL-3.0.txt  the GNU Lesser General Public License version 3
  GPL-3.0.txt   the GNU General Public License version 3, on which it builds
  The source of this Qt, with how it was built, is published beside the
  installer as dorvane-${PROJECT_VERSION}-qt-source.tar.xz.
${qt_index}
  LGPL-2.1.txt  Wine's Wintab headers (wintab.h, pktdef.h), compiled into
                platforms/qwindows.dll

The MinGW-w64 runtime
  libstdc++-6.dll, libgcc_s_seh-1.dll: the GNU General Public License
  version 3 (GPL-3.0.txt) with the GCC Runtime Library Exception
  (gcc-runtime-library-exception.txt); Debian's copyright file of the
  compiler, mingw-w64-gcc-copyright.txt, tells it whole.
  libwinpthread-1.dll: winpthreads.txt; the start-up code MinGW-w64 links
  into every program and DLL: mingw-w64-copyright.txt.
")
