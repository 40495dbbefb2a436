# shellcheck shell=sh
# Sourced by the scripts that wait for something outside them to happen: a
# window, a server, a file, the end of a process.
#
#   wait_until SECONDS WHAT COMMAND...
#       tries COMMAND until it succeeds, and returns 0 then; between tries it
#       sleeps 0.1 s. After SECONDS of those sleeps (SECONDS x 10 tries more)
#       it says on standard error that waiting for WHAT timed out and returns
#       124. The time COMMAND itself takes comes on top, so that a machine
#       under load gives each wait as many tries as an idle one; but a single
#       try may take SECONDS at the most: one still running then (a query of
#       an X server that no longer answers) is ended with all it started, the
#       wait says on standard error what it ended and returns 124 at once.
#       Each try runs in a subshell, so that it can be ended: COMMAND answers
#       by its status and what it prints, and the variables it sets are gone
#       when it returns. A function that exits, because what it waits for can
#       no longer come, still ends the script at once, with its status.
#       During the wait the file descriptors 8 and 9 are the wait's own.

wait_until() {
    wait_until_seconds=$1 wait_until_what=$2
    shift 2
    wait_until_tries=$((wait_until_seconds * 10))
    wait_until_limit=$wait_until_seconds
    [ "$wait_until_limit" -ge 1 ] || wait_until_limit=1
    # Each try writes a line to descriptor 9 once COMMAND has returned, and
    # its watchdog one if it ended the try; a try that writes nothing exited.
    # The file leaves its folder at once: nothing stays behind, however the
    # script ends.
    wait_until_file=$(mktemp) || return 1
    exec 8<"$wait_until_file" 9>"$wait_until_file"
    rm -f -- "$wait_until_file"
    wait_until_result=124
    while :; do
        wait_until_status=0
        wait_until_try "$@" || wait_until_status=$?
        wait_until_said=""
        while read -r wait_until_line <&8; do
            wait_until_said="$wait_until_said $wait_until_line"
        done
        case $wait_until_said in
            *ended*) break ;;
            *returned-0*) wait_until_result=0 && break ;;
            *returned*) ;;
            *)
                exec 8<&- 9>&-
                exit "$wait_until_status"
                ;;
        esac
        if [ "$wait_until_tries" -le 0 ]; then
            echo "TIMED OUT: waited $wait_until_seconds s for $wait_until_what" >&2
            break
        fi
        wait_until_tries=$((wait_until_tries - 1))
        sleep 0.1
    done
    exec 8<&- 9>&-
    return "$wait_until_result"
}

# One try of COMMAND, in a subshell in the foreground (a signal to the
# script's process group reaches what it runs, as it would without the
# subshell), beside a watchdog that ends it when it runs out of time.
wait_until_try() {
    (
        wait_until_own_pid
        wait_until_tried=$wait_until_pid
        wait_until_watch "$@" </dev/null >/dev/null 8<&- &
        wait_until_watchdog=$!
        # The watchdog goes with the try, however it ends but killed; the
        # try's status stays its command's.
        trap 'wait_until_status=$?
              kill -TERM "$wait_until_watchdog" 2>/dev/null || :
              wait "$wait_until_watchdog" 2>/dev/null || :
              exit "$wait_until_status"' EXIT
        trap 'exit 129' HUP
        trap 'exit 130' INT
        trap 'exit 143' TERM
        if "$@" 8<&- 9>&-; then
            echo returned-0 >&9
        else
            echo returned-1 >&9
        fi
    )
}

# wait_until_watch COMMAND...: the watchdog, a child of the try. Once the try
# has run for $wait_until_limit s it kills the try and all it started, says
# so, and exits 124; on TERM it ends its nap and exits 0. It leaves at once
# when its parent is no longer the try: only the try's own are ever signalled.
wait_until_watch() {
    wait_until_own_pid
    wait_until_self=$wait_until_pid
    trap 'wait_until_end_nap; exit 0' TERM
    wait_until_naps=$((wait_until_limit * 10))
    while [ "$wait_until_naps" -gt 0 ]; do
        sleep 0.1 &
        wait $! || :
        wait_until_parent_of "$wait_until_self"
        [ "$wait_until_parent" = "$wait_until_tried" ] || exit 0
        wait_until_naps=$((wait_until_naps - 1))
    done
    trap '' TERM
    wait_until_scan
    wait_until_below "$wait_until_tried" "$wait_until_self"
    wait_until_parent_of "$wait_until_self"
    [ "$wait_until_parent" = "$wait_until_tried" ] || exit 0
    wait_until_names=""
    for wait_until_pid in $wait_until_found; do
        { read -r wait_until_name <"/proc/$wait_until_pid/comm"; } 2>/dev/null &&
            wait_until_names="$wait_until_names $wait_until_name"
    done
    echo ended >&9
    echo "TIMED OUT: a try of $1 for $wait_until_what did not end within $wait_until_limit s; ended it and what it ran:${wait_until_names:- nothing}" >&2
    # shellcheck disable=SC2086  # the numbers, apart
    kill -KILL "$wait_until_tried" $wait_until_found 2>/dev/null || :
    exit 124
}

# The watchdog's nap, ended and waited for, so that no sleep outlives it; only
# while it is still this watchdog's child: once waited for, its number may be
# another process's.
wait_until_end_nap() {
    wait_until_parent_of "$!"
    [ "$wait_until_parent" != "$wait_until_self" ] || kill "$!" 2>/dev/null || :
    wait 2>/dev/null || :
}

# wait_until_own_pid: the number of the (sub)shell running it, in $wait_until_pid.
wait_until_own_pid() {
    read -r wait_until_stat </proc/self/stat
    wait_until_pid=${wait_until_stat%% *}
}

# wait_until_parent_of PID: the parent of process PID in $wait_until_parent,
# empty when there is no such process.
wait_until_parent_of() {
    wait_until_parent=""
    { read -r wait_until_stat <"/proc/$1/stat"; } 2>/dev/null || return 0
    # The fields after the program's name, which may hold blanks and brackets.
    wait_until_stat=${wait_until_stat##*) }
    wait_until_stat=${wait_until_stat#* }
    wait_until_parent=${wait_until_stat%% *}
}

# wait_until_scan: every process and its parent, "PID PPID ...", in
# $wait_until_procs; read by the shell itself, which starts no process for it.
wait_until_scan() {
    wait_until_procs=""
    for wait_until_dir in /proc/[0-9]*; do
        wait_until_parent_of "${wait_until_dir#/proc/}"
        [ -z "$wait_until_parent" ] ||
            wait_until_procs="$wait_until_procs ${wait_until_dir#/proc/} $wait_until_parent"
    done
}

# wait_until_below ROOT SKIP: the processes below ROOT in the last scan, but
# SKIP and those below it, in $wait_until_found.
wait_until_below() {
    wait_until_found="" wait_until_tree=" $1 "
    wait_until_more=1
    while [ -n "$wait_until_more" ]; do
        wait_until_more=""
        wait_until_add_children "$2" $wait_until_procs
    done
}
# wait_until_add_children SKIP PID PPID...: adds to the tree the children of
# its members, but SKIP.
wait_until_add_children() {
    wait_until_skip=$1
    shift
    while [ "$#" -ge 2 ]; do
        case $wait_until_tree in
            *" $1 "*) ;;
            *" $2 "*)
                if [ "$1" != "$wait_until_skip" ]; then
                    wait_until_tree="$wait_until_tree$1 " wait_until_found="$wait_until_found $1"
                    wait_until_more=1
                fi
                ;;
        esac
        shift 2
    done
}
