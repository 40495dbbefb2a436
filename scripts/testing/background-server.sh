# shellcheck shell=sh
# Sourced by the scripts that run a command beside servers of their own
# (run-in-xvfb.sh, with-window-manager.sh, with-weston.sh): a private folder,
# the servers started in the background and waited for, and all of them
# stopped and the folder removed however the script ends.
#   server_workdir                 the private folder
#   start_server NAME COMMAND...   starts COMMAND, its output in $server_workdir/NAME.log
#   wait_for_server NAME TEST...   waits up to 10 s for TEST to succeed; fails,
#                                  showing the server's output, if the server
#                                  last started ends first

# The sourcing scripts are in scripts/ too.
. "$(dirname "$0")/../lib/wait-until.sh"

server_workdir=$(mktemp -d)
server_pid=""
# Every server started, the last first: each is stopped before the one it may need.
server_pids=""

# server_ended PID: whether the server PID has ended.
server_ended() { ! kill -0 "$1" 2>/dev/null; }

stop_server() {
    for pid in $server_pids; do
        kill "$pid" 2>/dev/null || true
        if ! wait_until 5 "the end of server $pid" server_ended "$pid"; then
            echo "server $pid did not stop in 5 s; killed" >&2
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$server_workdir"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

start_server() {
    server_name=$1
    shift
    "$@" >"$server_workdir/$server_name.log" 2>&1 &
    server_pid=$!
    server_pids="$server_pid $server_pids"
}

# server_answers TEST...: whether TEST succeeds; fails at once when the
# server last started has ended, since it cannot succeed any more.
server_answers() {
    "$@" && return 0
    kill -0 "$server_pid" 2>/dev/null || server_failed "$server_name ended before it started"
    return 1
}
server_failed() {
    echo "$1" >&2
    cat "$server_workdir/$server_name.log" >&2
    exit 1
}

wait_for_server() {
    server_name=$1
    shift
    wait_until 10 "$server_name" server_answers "$@" || server_failed "$server_name did not start in 10 s"
}
