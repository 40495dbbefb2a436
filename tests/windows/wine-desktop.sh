# shellcheck shell=sh
# Sourced by the installer tests, after they set $scripts (the scripts
# folder): waiting for windows of the Wine desktop on DISPLAY, typing into
# them, and reading what the probe plugin writes to $state. Each wait gives up
# after 30 seconds through fail. The tests' Wine prefixes, sessions and bounded
# runs come from scripts/own-folder.sh and scripts/wine-session.sh.

fail() {
    echo "FAIL: $*" >&2
    [ -f "${state:-}" ] && { echo "The program showed:" >&2; cat "$state" >&2; }
    exit 1
}
pass() { echo "ok: $*"; }

# Waits until the probe's notes hold a line matching $1.
expect_state() {
    tries=0
    until [ -f "$state" ] && grep -qx -- "$1" "$state"; do
        tries=$((tries + 1))
        [ "$tries" -le 150 ] || fail "nothing like \"$1\" within 30 s"
        sleep 0.2
    done
}

# Waits until a visible window is captioned exactly $1 and prints its id.
wait_window() {
    tries=0
    while :; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        tries=$((tries + 1))
        [ "$tries" -le 150 ] || fail "no window \"$1\" within 30 s"
        sleep 0.2
    done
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
    tries=0
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -le 150 ] || fail "window \"$1\" still there after 30 s"
        sleep 0.2
    done
}

keys() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.3
    done
}

# packed_version, shared with the reproducibility checks.
# shellcheck source=SCRIPTDIR/../../scripts/compare-artefacts.sh
. "${scripts:?}/compare-artefacts.sh"
# shellcheck source=SCRIPTDIR/../../scripts/own-folder.sh
. "$scripts/own-folder.sh"
# shellcheck source=SCRIPTDIR/../../scripts/wine-session.sh
. "$scripts/wine-session.sh"
