# shellcheck shell=sh
# Sourced by the scripts that run Windows programs under Wine.
#
#   start_wine_session  a persistent wineserver for WINEPREFIX, and Wine's own
#                       services started once with their output discarded. A
#                       service started by a test program would inherit that
#                       program's output and keep it open as long as the server
#                       runs, and whoever reads the output (CTest, a pipe) would
#                       wait for ever.
#   stop_wine_session   ends every Wine process of WINEPREFIX and its server.
#                       A script that starts a session calls it on EXIT, and
#                       traps INT and TERM to exit: dash runs no EXIT trap when
#                       a signal ends the script, and the persistent server
#                       would outlive it.
#   bounded [-q|-e] SECONDS WHAT COMMAND...
#                       runs COMMAND with no input, ends it if it has not
#                       ended within SECONDS (TERM, then KILL 10 s later) and
#                       then says on standard error that WHAT timed out;
#                       returns COMMAND's status, 124 when it timed out. -q
#                       discards COMMAND's output and errors, -e its errors;
#                       the note on a timeout is never discarded. COMMAND
#                       stays in the script's process group, so Ctrl-C
#                       reaches it.
#   wine_prefix_stamp   the stamp of a prefix made by prepare-wine-prefix.sh
#   wine, wineserver    Wine's loader of 64-bit programs, and its server
#   wine_environment DEBUG
#                       exports what every Wine run here is given: a 64-bit
#                       prefix, WINEDEBUG=DEBUG, the DLL overrides below, and
#                       no TMPDIR.

# shellcheck disable=SC2034  # read by the sourcing scripts
wine_prefix_stamp=.dorvane-wine-prefix
wine=/usr/lib/wine/wine64
wineserver=/usr/bin/wineserver

wine_environment() {
    # mscoree and mshtml off: no window asking to install Mono or Gecko, which
    # nobody would answer. winemenubuilder off: no menu entries or file
    # associations written into the desktop of the user running the tests.
    export WINEARCH=win64 WINEDEBUG="$1" WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # Debian's Wine finds a prefix's server through a folder in TMPDIR (where
    # there is no /run/user/UID, as here): a program run with another TMPDIR
    # (CTest gives the tests one of their own) would start a second server for
    # the same prefix, which stop_wine_session would not reach. And Debian
    # 13's Wine 10 aborts at its start whenever TMPDIR is set ("free():
    # invalid pointer": its temporary-directory patch frees the variable's
    # own text). So no Wine run here has one, and every run finds the server
    # under /tmp. The Windows programs never read it: theirs is Windows' TEMP.
    unset TMPDIR
}

bounded() {
    bounded_output=all
    case $1 in
        -q) bounded_output=none; shift ;;
        -e) bounded_output=out; shift ;;
    esac
    bounded_seconds=$1 bounded_what=$2
    shift 2
    bounded_status=0
    case $bounded_output in
        all) timeout --foreground -k 10 "$bounded_seconds" "$@" </dev/null || bounded_status=$? ;;
        out) timeout --foreground -k 10 "$bounded_seconds" "$@" </dev/null 2>/dev/null || bounded_status=$? ;;
        none) timeout --foreground -k 10 "$bounded_seconds" "$@" </dev/null >/dev/null 2>&1 || bounded_status=$? ;;
    esac
    # 137: it did not end on TERM either, and KILL ended it.
    if [ "$bounded_status" -eq 124 ] || [ "$bounded_status" -eq 137 ]; then
        echo "TIMED OUT: $bounded_what did not end within $bounded_seconds s, and was ended" >&2
        return 124
    fi
    return "$bounded_status"
}

start_wine_session() {
    bounded -q 30 "the wineserver's start" "$wineserver" -p
    bounded -q 300 "Wine's services (wineboot)" "$wine" wineboot
}

stop_wine_session() {
    bounded -q 60 "ending the Wine processes (wineserver -k)" "$wineserver" -k || true
    bounded -q 60 "the wineserver's end (wineserver -w)" "$wineserver" -w || true
}
