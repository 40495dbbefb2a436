#!/bin/sh
# Proves the README's first two lines on a fresh Debian machine: makes a
# minimal Debian root (mmdebstrap, variant minbase, with git and
# ca-certificates only), clones the current commit into it, runs the test line
# there, then the run line under Xvfb, where scripts/testing/calculate.sh
# checks that the "Dorvane" window appears and that a calculation with the
# sample table gives the distance worked out from examples/Fi.dat. Then the
# README's `make package`, and piuparts on those packages: installed, removed
# and purged, and, on Debian 13 and later, installed first as the previous
# release's build (scripts/setup/check-fresh/previous-package.sh, in a root of
# that release inside this one) and upgraded with Debian.
# Prints each step's wall time and the CTest summaries. Every process in the
# root, its mounts and the root itself go at the end, also on failure or
# interrupt. Needs root; never part of `make test`.
# The root is fresh in its files only: its /proc, /sys and /dev (with
# /dev/pts and /dev/shm) are the host's own, mounted into it, so the tests in
# it see the host's processes, devices and kernel settings.
# Usage: scripts/setup/check-fresh.sh
#   CHECK_FRESH_RELEASE  the Debian release of the root: bookworm (Debian 12,
#                        the default), trixie (Debian 13) or forky (Debian 14,
#                        testing today)
#   CHECK_FRESH_DIR      where the root is made (default /var/tmp)
#   CHECK_FRESH_CACHE    keeps the downloaded packages between runs, one
#                        folder a release, so that only the root is new each
#                        time (default /var/cache/dorvane-check-fresh; empty:
#                        no cache)
# shellcheck disable=SC2317  # the steps' functions run through step()
set -eu

say() { echo "check-fresh: $*"; }
die() {
    say "FAIL: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || die "needs root (it mounts and chroots)"
release=${CHECK_FRESH_RELEASE:-bookworm}
# The release before it, for piuparts' upgrade: Debian 11 has no Qt 6 to
# build Dorvane with.
case $release in
    bookworm) debian="Debian 12" previous="" ;;
    trixie) debian="Debian 13" previous=bookworm ;;
    forky) debian="Debian 14" previous=trixie ;;
    *) die "CHECK_FRESH_RELEASE is bookworm, trixie or forky, not \"$release\"" ;;
esac
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source_dir"
. scripts/lib/wait-until.sh
commit=$(git rev-parse HEAD)
git diff --quiet HEAD -- || say "note: uncommitted changes are not part of the check"
# readme_line WORD: the command of the README's first lines that ends in `make WORD`.
readme_line() {
    git show "$commit:README.md" | awk '/^```/ { block++; next } block == 1' | sed 's/[[:space:]]*#.*$//' | grep -E "make $1\$" | head -n 1
}
TEST_LINE=$(readme_line test)
RUN_LINE=$(readme_line run)
if [ -z "$TEST_LINE" ] || [ -z "$RUN_LINE" ]; then
    die "no test line or run line at the top of README.md"
fi

cache=${CHECK_FRESH_CACHE-/var/cache/dorvane-check-fresh}
[ -z "$cache" ] || cache=$cache/$release
work=$(mktemp -d "${CHECK_FRESH_DIR:-/var/tmp}/dorvane-check-fresh.XXXXXX")
work=$(readlink -f "$work")
chmod 755 "$work"  # apt's unprivileged user reads the root's package lists through it
root=$work/root
steps=$work/steps
log=$work/test-line.log
: >"$steps"

# root_processes_gone: whether no process has the fresh root as its root
# directory; those found are killed, their numbers left in $found.
root_processes_gone() {
    found=""
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && found="$found ${proc#/proc/}"
    done
    [ -n "$found" ] || return 0
    # shellcheck disable=SC2086
    kill -KILL $found 2>/dev/null || true
    return 1
}
# Every process whose root directory is the fresh root, until none is left;
# the wait's tries keep nothing, so a last look names those left.
kill_root_processes() {
    wait_until 5 "the end of the processes in the root" root_processes_gone ||
        root_processes_gone || say "processes still in the root:$found" >&2
}

mounts_under_root() {
    awk -v root="$root" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/self/mounts | sort -r
}

# The running step's process and all its descendants.
step_pid=""
kill_step() {
    [ -n "$step_pid" ] || return 0
    tree=$step_pid new=$step_pid
    while [ -n "$new" ]; do
        children=""
        for pid in $new; do
            children="$children $(ps -o pid= --ppid "$pid" | tr '\n' ' ')"
        done
        # shellcheck disable=SC2086,SC2116  # one line without the blanks
        new=$(echo $children)
        tree="$tree $new"
    done
    # shellcheck disable=SC2086
    kill -TERM $tree 2>/dev/null || true
    sleep 1
    # shellcheck disable=SC2086
    kill -KILL $tree 2>/dev/null || true
    step_pid=""
}

# Ends every process in the root, unmounts all under it, then removes it.
remove_root() {
    kill_step
    kill_root_processes
    for mount in $(mounts_under_root); do
        umount "$mount" 2>/dev/null || umount -l "$mount" || true
    done
    if [ -n "$(mounts_under_root)" ]; then
        say "mounts left under $root; not removing it:" >&2
        mounts_under_root >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}

cleanup() {
    status=$?
    trap - EXIT INT TERM HUP
    if [ -d "$root" ]; then
        remove_root || exit 1
        say "stopped (status $status); the root, its mounts and its processes are gone"
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

now() { date +%s.%N; }
step_ended() { ! kill -0 "$step_pid" 2>/dev/null; }
# step NAME SECONDS COMMAND...: runs the command, records its wall time; a
# step still running after SECONDS is ended, and says so.
step() {
    name=$1 limit=$2
    shift 2
    say "--- $name"
    start=$(now)
    step_status=0
    # In the background, so that a signal ends the wait at once and the step with it.
    "$@" &
    step_pid=$!
    if ! wait_until "$limit" "the end of $name" step_ended; then
        say "TIMED OUT: $name did not end within $limit s, and was ended" >&2
        kill_step
        step_status=124
    else
        wait "$step_pid" || step_status=$?
    fi
    step_pid=""
    seconds=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }')
    printf '%-52s %7s s  %s\n' "$name" "$seconds" "$([ "$step_status" -eq 0 ] && echo ok || echo "FAILED ($step_status)")" >>"$steps"
    return "$step_status"
}

summary() {
    echo
    say "step times (wall)"
    cat "$steps"
    if [ -s "$log" ]; then
        echo
        say "CTest summaries of the test line"
        # Per tree: its summary, failures, and its three slowest tests.
        awk '
            function slowest(   i, j, t) {
                for (i = 1; i <= 3 && i <= n; i++) {
                    for (j = i + 1; j <= n; j++)
                        if (secs[j] + 0 > secs[i] + 0) { t = secs[i]; secs[i] = secs[j]; secs[j] = t; t = names[i]; names[i] = names[j]; names[j] = t }
                    printf "  slowest: %s %s s\n", names[i], secs[i]
                }
                n = 0
            }
            /^Test project / { if (n) slowest(); print; next }
            / Test +#[0-9]+: / { n++; names[n] = $4; secs[n] = $(NF - 1) }
            / Test +#[0-9]+: packaging\./ { print "  " $4 " " $(NF - 2) " " $(NF - 1) " s" }
            /^[0-9]+% tests passed|^Total Test time|^The following tests|^[[:space:]]+[0-9]+ - / { print }
            /^Total Test time/ { slowest() }
        ' "$log"
    fi
}

make_root() {
    # A mirror's snapshot of a release outlives the Valid-Until date of its
    # Release file (testing's is a week); apt in the root keeps the option.
    set -- --variant=minbase --include=git,ca-certificates --aptopt='Acquire::Check-Valid-Until "false"'
    if [ -n "$cache" ]; then
        mkdir -p "$cache/base" "$cache/packages" || return
        # mmdebstrap's own way to keep its downloads (its manual page).
        set -- "$@" --skip=essential/unlink \
            --setup-hook="mkdir -p \"\$1\"/var/cache/apt/archives/" \
            --setup-hook="sync-in $cache/base /var/cache/apt/archives/" \
            --customize-hook="sync-out /var/cache/apt/archives $cache/base"
    fi
    mmdebstrap "$@" "$release" "$root"
}

mount_system() {
    # The root a mount point of its own, as a machine's root is: bubblewrap
    # in it (the autopkgtest testbed, the previous release's build) makes
    # its own root's mounts private, which it cannot where / is a folder.
    # Private itself, so that what is mounted in it shows nowhere else.
    mount --bind "$root" "$root" && mount --make-private "$root" || return
    for dir in proc sys dev dev/pts dev/shm; do
        mkdir -p "$root/$dir"
        mount --bind "/$dir" "$root/$dir" || return
    done
    if [ -n "$cache" ]; then
        mount --bind "$cache/packages" "$root/var/cache/apt/archives" || return
    fi
}

clone() {
    git clone --quiet --no-hardlinks --no-checkout "$(git rev-parse --path-format=absolute --git-common-dir)" \
        "$root/root/dorvane" || return
    git -C "$root/root/dorvane" checkout --quiet --detach "$commit"
    say "cloned $(git -C "$root/root/dorvane" log -1 --format='%h %s')"
}

# in_root COMMAND [ARGUMENT...]: runs the shell command in the clone, as root
# with a clean environment, as on a new machine. The command reads the
# arguments as "$1"...: passed apart from it, no quote in them can break it.
in_root() {
    command=$1
    shift
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        sh -c "cd /root/dorvane && $command" in_root "$@"
}

test_line() {
    say "$TEST_LINE"
    # The status of the line, not of tee.
    {
        line_status=0
        in_root "$TEST_LINE" 2>&1 || line_status=$?
        echo "$line_status" >"$work/test-line.status"
    } | tee "$log"
    return "$(cat "$work/test-line.status")"
}

run_line() {
    # shellcheck disable=SC2016  # $1 is for the shell in the root
    in_root 'sh scripts/testing/calculate.sh "$1" examples/Fi.dat' "$RUN_LINE"
}

package_line() {
    in_root 'make package'
}

previous_package() {
    # shellcheck disable=SC2016  # $1 and $2 are for the shell in the root
    in_root 'sh scripts/setup/check-fresh/previous-package.sh "$1" /root/previous-root /root/previous' "$previous"
}

piuparts_step() {
    if [ -z "$previous" ]; then
        say "no upgrade from a previous release: Debian 11 has no Qt 6 to build Dorvane with"
        in_root 'sh tests/packaging/piuparts.sh build/package'
    else
        # shellcheck disable=SC2016
        in_root 'sh tests/packaging/piuparts.sh build/package /root/previous "$1"' "$previous"
    fi
}

say "commit $commit, $debian ($release) root $root"
status=0
# The bounds are several times what each step takes on a slow machine with
# an empty package cache.
step "mmdebstrap (host, if missing)" 900 sh scripts/setup/install-deps.sh mmdebstrap &&
    step "minimal $debian root" 1800 make_root &&
    step "mounts" 60 mount_system &&
    step "clone of the current commit" 300 clone &&
    step "test line: $TEST_LINE" 10800 test_line &&
    step "run line: $RUN_LINE" 1800 run_line &&
    step "make package" 1800 package_line &&
    { [ -z "$previous" ] || step "the packages built on $previous, for the upgrade" 3600 previous_package; } &&
    step "piuparts" 3600 piuparts_step || status=$?
step "removal of the root's processes, mounts, files" 300 remove_root || status=$?
summary
echo
if [ "$status" -eq 0 ]; then
    say "PASS"
else
    say "FAIL"
fi
exit "$status"
