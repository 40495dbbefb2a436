# Sourced: a persistent wineserver for WINEPREFIX, and Wine's own services
# started once with their output discarded. A service started by a test
# program would inherit that program's output and keep it open as long as
# the server runs, and whoever reads the output (CTest, a pipe) would wait
# for ever.
start_wine_session() {
    /usr/bin/wineserver -p </dev/null >/dev/null 2>&1
    /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
}

stop_wine_session() {
    /usr/bin/wineserver -k </dev/null >/dev/null 2>&1 || true
    /usr/bin/wineserver -w </dev/null >/dev/null 2>&1 || true
}
