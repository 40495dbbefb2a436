#!/bin/sh
# Runs a program of the Windows build under Wine, as the Windows build's tests
# do (CMake's cross-compiling emulator). Usage: wine-run.sh PROGRAM.exe [ARGUMENT...]
#
#   WINEPREFIX         the Wine prefix to run in (prepared by prepare-wine-prefix.sh)
#   DORVANE_QT_WINDOWS the Windows Qt: its DLLs and plugins are found there
#
# Wine hands no QT_* variable to a Windows program; it hands WINEQT_X on as
# QT_X. So every QT_* variable set here (CTest sets QT_QPA_PLATFORM, for
# instance) is passed on in that form.
set -eu

: "${WINEPREFIX:?wine-run.sh: set WINEPREFIX (scripts/testing/prepare-wine-prefix.sh makes one)}"
: "${DORVANE_QT_WINDOWS:?wine-run.sh: set DORVANE_QT_WINDOWS to the Windows Qt}"
export WINEPREFIX
. "$(dirname "$0")/wine-session.sh"
wine_environment "${WINEDEBUG:-fixme-all}"

runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="Z:$DORVANE_QT_WINDOWS/bin;Z:$runtime;Z:$pthread"

for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$name=\"\${$name}\""
done
# Qt Test and qDebug write to the debugger channel on Windows unless told otherwise.
export WINEQT_FORCE_STDERR_LOGGING=1
export WINEQT_PLUGIN_PATH="Z:$DORVANE_QT_WINDOWS/plugins"
# The offscreen platform reads its fonts from a folder of its own.
export WINEQT_QPA_FONTDIR="C:\\windows\\Fonts"

exec "$wine" "$@"
