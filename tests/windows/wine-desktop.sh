# shellcheck shell=sh
# Sourced by the installer tests, after they set $scripts (the scripts
# folder): waiting for windows of the Wine desktop on DISPLAY, typing into
# them, and reading what the probe plugin writes to $state. Each wait gives up
# after 30 seconds through fail. The tests' Wine prefixes, sessions and bounded
# runs come from scripts/lib/own-folder.sh and scripts/testing/wine-session.sh.

fail() {
    echo "FAIL: $*" >&2
    [ -f "${state:-}" ] && { echo "The program showed:" >&2; cat "$state" >&2; }
    exit 1
}
pass() { echo "ok: $*"; }

# state_holds LINE: whether the probe's notes hold a line matching LINE.
state_holds() { [ -f "$state" ] && grep -qx -- "$1" "$state"; }
# Waits until the probe's notes hold a line matching $1.
expect_state() {
    wait_until 30 "the program to show \"$1\"" state_holds "$1" || fail "nothing like \"$1\" within 30 s"
}

# window_shown CAPTION: whether a visible window is captioned exactly
# CAPTION, printing its id.
window_shown() {
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && echo "$id"
}
window_gone() { ! window_shown "$1" >/dev/null; }
# Waits until a visible window is captioned exactly $1 and prints its id.
wait_window() {
    wait_until 30 "a window \"$1\"" window_shown "$1" || fail "no window \"$1\" within 30 s"
}

# Waits until a visible window is captioned exactly $1 and gives it the
# keyboard, as a click would.
focus_window() {
    focus_id=$(wait_window "$1")
    bounded -q 30 "giving the window \"$1\" the keyboard (xdotool windowfocus --sync)" \
        xdotool windowfocus --sync "$focus_id" || fail "the window \"$1\" did not take the keyboard"
    sleep 0.3
}

# Waits until no window is captioned exactly $1.
wait_gone() {
    wait_until 30 "the window \"$1\" to go" window_gone "$1" ||
        fail "window \"$1\" still there after 30 s"
}

# begin_wine_test PREFIX: the test's Wine prefix is PREFIX, exported as
# WINEPREFIX with Wine's settings for the tests; $work is a private folder,
# and $state, the probe's notes, a file in it. However the test ends,
# end_wine_test ends the prefix's Wine session, removes the prefix and removes
# the folder: dash runs no EXIT trap when a signal ends the script, so INT and
# TERM exit. A test with more to end traps its own function on EXIT, which
# calls end_wine_test.
begin_wine_test() {
    export WINEPREFIX="$1"
    wine_environment -all
    work=""
    trap end_wine_test EXIT
    trap 'exit 130' INT TERM
    work=$(mktemp -d)
    state="$work/state.txt"
}
end_wine_test() {
    stop_wine_session
    release_folder "$WINEPREFIX" "$wine_prefix_stamp"
    [ -z "$work" ] || rm -rf "$work"
}

keys() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.3
    done
}

# shellcheck source=SCRIPTDIR/../../scripts/lib/version.sh
. "${scripts:?}/lib/version.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/own-folder.sh
. "$scripts/lib/own-folder.sh"
# shellcheck source=SCRIPTDIR/../../scripts/testing/wine-session.sh
. "$scripts/testing/wine-session.sh"
# shellcheck source=SCRIPTDIR/../../scripts/lib/wait-until.sh
. "$scripts/lib/wait-until.sh"
