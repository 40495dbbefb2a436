# shellcheck shell=sh
# Sourced by the scripts that wait for something outside them to happen: a
# window, a server, a file, the end of a process.
#
#   wait_until SECONDS WHAT COMMAND...
#       runs COMMAND every 0.1 s until it succeeds, and returns 0 then. If it
#       has not succeeded SECONDS after the first try, says on standard error
#       that waiting for WHAT timed out and returns 124. The bound is the
#       clock's, not a count of tries, so a slow COMMAND cannot stretch it.
#       COMMAND runs in the script's own shell: a function that exits, because
#       what it waits for can no longer come, ends the script at once.

wait_until() {
    wait_until_seconds=$1 wait_until_what=$2
    shift 2
    # Milliseconds, so that a wait that starts late in a second gets all of SECONDS.
    wait_until_end=$(($(date +%s%3N) + wait_until_seconds * 1000))
    until "$@"; do
        if [ "$(date +%s%3N)" -ge "$wait_until_end" ]; then
            echo "TIMED OUT: waited $wait_until_seconds s for $wait_until_what" >&2
            return 124
        fi
        sleep 0.1
    done
}
