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

server_workdir=$(mktemp -d)
server_pid=""
# Every server started, the last first: each is stopped before the one it may need.
server_pids=""

stop_server() {
    for pid in $server_pids; do
        kill "$pid" 2>/dev/null || true
        tries=0
        while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 50 ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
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

wait_for_server() {
    server_name=$1
    shift
    tries=0
    until "$@"; do
        if ! kill -0 "$server_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
            echo "$server_name did not start in 10 s" >&2
            cat "$server_workdir/$server_name.log" >&2
            exit 1
        fi
        tries=$((tries + 1))
        sleep 0.1
    done
}
