# shellcheck shell=sh
# Sourced by the scripts that wait for something outside them to happen: a
# window, a server, a file, the end of a process.
#
#   wait_until SECONDS WHAT COMMAND...
#       tries COMMAND until it succeeds, and returns 0 then; between tries it
#       sleeps 0.1 s. After SECONDS of those sleeps (SECONDS x 10 tries more)
#       it says on standard error that waiting for WHAT timed out and returns
#       124. The time COMMAND itself takes comes on top, so that a machine
#       under load gives each wait as many tries as an idle one. COMMAND runs
#       in the script's own shell: a function that exits, because what it
#       waits for can no longer come, ends the script at once.

wait_until() {
    wait_until_seconds=$1 wait_until_what=$2
    shift 2
    wait_until_tries=$((wait_until_seconds * 10))
    until "$@"; do
        if [ "$wait_until_tries" -le 0 ]; then
            echo "TIMED OUT: waited $wait_until_seconds s for $wait_until_what" >&2
            return 124
        fi
        wait_until_tries=$((wait_until_tries - 1))
        sleep 0.1
    done
}
