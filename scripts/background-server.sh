# shellcheck shell=sh
# Sourced by the scripts that run a command beside a server of their own
# (run-in-xvfb.sh, with-openbox.sh, with-weston.sh): a private folder, the
# server started in the background and waited for, and both removed however
# the script ends.
#   server_workdir                 the private folder
#   start_server NAME COMMAND...   starts COMMAND, its output in $server_workdir/NAME.log
#   wait_for_server NAME TEST...   waits up to 10 s for TEST to succeed; fails,
#                                  showing the server's output, if it ends first

server_workdir=$(mktemp -d)
server_pid=""

stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$server_workdir"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

start_server() {
    server_name=$1
    shift
    "$@" >"$server_workdir/$server_name.log" 2>&1 &
    server_pid=$!
}

wait_for_server() {
    server_name=$1
    shift
    tries=0
    until "$@"; do
        if ! kill -0 "$server_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
            echo "$server_name did not start" >&2
            cat "$server_workdir/$server_name.log" >&2
            exit 1
        fi
        tries=$((tries + 1))
        sleep 0.1
    done
}
