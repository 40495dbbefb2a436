#!/bin/sh
# The Windows tests stopped part-way, as Ctrl-C or a CI runner stops them (a
# signal to the whole process group): each ends at once, and leaves no Wine
# server or process of its prefixes, no prefix, and nothing of its process
# group running. test-windows.sh and installer-test.sh get SIGINT while Wine
# runs their tests or the installed program; upgrade-test.sh gets SIGTERM with
# the older release installed. Then a Wine run that hangs (the installer's
# wizard, waiting for a click no one makes) is ended by its bound, which says
# what timed out.
# Usage: interrupt-test.sh BUILD_DIR QT_DIR (after release-test.sh, whose
# newer release upgrade-test.sh installs)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
scripts="$here/../../scripts"
build=$(cd "$1" && pwd) qt=$2
. "$here/wine-desktop.sh"

newer=$(find "$build" -maxdepth 3 -path "$build/release-*/src/build-windows" -type d | head -n 1)
[ -n "$newer" ] || fail "no newer release in $build/release-*; release-test.sh builds it"
pid=""
begin_wine_test "$build/wine-hang"
finish() {
    # Whatever a failed check left running of the group is ended here.
    # dash's kill takes a group as -PID, and no "--".
    [ -z "$pid" ] || kill -KILL "-$pid" 2>/dev/null || true
    end_wine_test
}
trap finish EXIT

# Wine's processes (its server, its loader running a program) whose prefix is
# one of this build's.
wine_processes() {
    for proc in /proc/[0-9]*; do
        case $(readlink "$proc/exe" 2>/dev/null) in
            */wine*) ;;
            *) continue ;;
        esac
        if tr '\0' '\n' <"$proc/environ" 2>/dev/null | grep -q "^WINEPREFIX=$build/wine-"; then
            echo "${proc#/proc/} $(tr '\0' ' ' <"$proc/cmdline" 2>/dev/null)"
        fi
    done
}
group_processes() {
    ps -eo pgid=,pid=,args= | awk -v group="$1" '$1 == group'
}

# mark_shown: whether the command's output shows the mark; a command that
# ended before it did fails the test.
mark_shown() {
    grep -qF -- "$mark" "$work/$name.out" && return 0
    kill -0 "$pid" 2>/dev/null || {
        cat "$work/$name.out" >&2
        fail "$name ended and never showed \"$mark\""
    }
    return 1
}
ended() { ! kill -0 "$1" 2>/dev/null; }
nothing_left() { [ -z "$(wine_processes)" ] && [ -z "$(group_processes "$pid")" ]; }

# interrupt NAME MARK SIGNAL COMMAND...: starts COMMAND in a process group of
# its own, sends SIGNAL to the group once its output shows MARK, and checks
# what is left.
interrupt() {
    name=$1 mark=$2 signal=$3
    shift 3
    [ -z "$(wine_processes)" ] || fail "before $name, Wine already runs in this build's prefixes: $(wine_processes)"
    # A command started in the background gets SIGINT ignored, which a
    # terminal's foreground job, as Ctrl-C meets it, does not.
    : >"$work/$name.out"
    setsid env --default-signal=INT "$@" >"$work/$name.out" 2>&1 &
    pid=$!
    wait_until 300 "$name to show \"$mark\"" mark_shown || {
        cat "$work/$name.out" >&2
        fail "$name never showed \"$mark\""
    }
    # Some way into that step.
    sleep 5
    kill "-$signal" "-$pid"
    wait_until 120 "the end of $name after SIG$signal" ended "$pid" ||
        fail "$name did not end within 120 s of SIG$signal"
    status=0
    wait "$pid" || status=$?
    [ "$status" -ne 0 ] || fail "$name, stopped by SIG$signal, exited with status 0"
    # The persistent server ends a moment after it is told to.
    wait_until 10 "the Wine processes of $name to end" nothing_left || {
        cat "$work/$name.out" >&2
        fail "$name left running: $(wine_processes) $(group_processes "$pid")"
    }
    pid=""
    left=$(find "$build" -maxdepth 1 -name 'wine-*' -type d)
    [ -z "$left" ] || fail "$name left the Wine prefix $left"
    pass "$name stopped by SIG$signal (status $status): no Wine process, no prefix, nothing of its group left"
}

# The interrupted run writes the logs and reports of the run that called
# this test: they are put back afterwards.
mkdir "$work/reports"
for report in "$build"/wine-tests-*.log "$build"/wine-tests-*.xml; do
    [ ! -f "$report" ] || cp -p "$report" "$work/reports/"
done
interrupt test-windows "== The Windows build's tests" INT \
    env -u DORVANE_WINDOWS_TESTS_ON_XVFB sh "$scripts/testing/test-windows.sh" "$build" "$qt"
rm -f "$build"/wine-tests-*.log "$build"/wine-tests-*.xml
cp -p "$work/reports"/* "$build/" 2>/dev/null || true

interrupt installer-test "ok: started from the shortcut" INT sh "$here/installer-test.sh" "$build"
interrupt upgrade-test "ok: Dorvane $(packed_version "$build") installed" TERM \
    sh "$here/upgrade-test.sh" "$build" "$newer"

# A hung Wine run, ended by its bound.
sh "$scripts/testing/prepare-wine-prefix.sh" "$WINEPREFIX"
start_wine_session
started=$(date +%s)
status=0
bounded 20 "the installer's wizard" "$wine" "$build/dorvane-$(packed_version "$build")-win64.exe" \
    >/dev/null 2>"$work/hang.err" || status=$?
took=$(($(date +%s) - started))
[ "$status" -eq 124 ] || fail "the hung installer ended with status $status, not by its bound"
[ "$took" -lt 45 ] || fail "the bound of 20 s ended the hung installer after $took s"
grep -qx "TIMED OUT: the installer's wizard did not end within 20 s, and was ended" "$work/hang.err" ||
    fail "the bound does not say what timed out: $(cat "$work/hang.err")"
stop_wine_session
[ -z "$(wine_processes)" ] || fail "the hung installer is still running: $(wine_processes)"
pass "a hung Wine run ended by its bound after $took s, saying what timed out"
