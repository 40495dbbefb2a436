#!/bin/sh
# scripts/setup/install-deps.sh installs only what is missing, of the set
# asked for: with no arguments debian/control's build dependencies (by
# apt-get build-dep) and what building, running and packaging need besides,
# and no test tool; with --tests that and the tests' tools; with names, those
# alone (install-deps-windows.sh relies on it). Run against stand-ins of
# dpkg-query, dpkg-checkbuilddeps and apt-get: nothing is installed. Then
# every package name of both sets must be one that apt knows on this system,
# so that a name a Debian release drops or renames fails here rather than on
# a new machine.
# Usage: install-deps-test.sh SOURCE_DIR
set -eu
top=$(cd "$1" && pwd)
. "$(dirname "$0")/work-folder.sh"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Stand-ins: dpkg-query tells installed the packages listed in
# $work/installed and notes every package asked about; dpkg-checkbuilddeps
# finds the build dependencies there when $work/build-deps-met exists;
# apt-get notes its call.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
for name; do :; done
echo "$name" >>"$STAND_IN_DIR/asked"
! grep -qx -- "$name" "$STAND_IN_DIR/installed" || printf 'install ok installed'
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"$STAND_IN_DIR/apt"
EOF
cat >"$work/bin/dpkg-checkbuilddeps" <<'EOF'
#!/bin/sh
[ -e "$STAND_IN_DIR/build-deps-met" ]
EOF
chmod +x "$work/bin/dpkg-query" "$work/bin/dpkg-checkbuilddeps" "$work/bin/apt-get"

# run INSTALLED [ARGUMENT...]: install-deps.sh with ARGUMENTs where the
# packages INSTALLED (blank-separated) are installed, and the build
# dependencies too where INSTALLED holds the word build-deps; its status in
# $status, the packages it asked about in $work/asked, its apt-get calls in
# $work/apt.
run() {
    printf '%s\n' $1 >"$work/installed"
    rm -f "$work/build-deps-met"
    ! grep -qx build-deps "$work/installed" || : >"$work/build-deps-met"
    shift
    : >"$work/asked"
    : >"$work/apt"
    status=0
    STAND_IN_DIR=$work PATH="$work/bin:$PATH" sh "$top/scripts/setup/install-deps.sh" "$@" \
        >"$work/out" 2>&1 || status=$?
}
# asked_set: the packages asked about, sorted, one a line.
asked_set() { sort -u "$work/asked"; }

run ""
asked_set >"$work/build-set"
install_line=$(grep " install " "$work/apt" || :)
[ "$status" -eq 0 ] && [ -n "$install_line" ] || fail "with nothing installed, no install (status $status): $(cat "$work/out")"
grep -q "^DEBIAN_FRONTEND=noninteractive .* update" "$work/apt" || fail "no non-interactive apt-get update before installing"
case $install_line in
    "DEBIAN_FRONTEND=noninteractive "*" install -y "*"--no-install-recommends "*) ;;
    *) fail "the install is not non-interactive, or pulls in recommended packages: $install_line" ;;
esac

build_dep_line=$(grep " build-dep " "$work/apt" || :)
case $build_dep_line in
    "DEBIAN_FRONTEND=noninteractive "*" build-dep -y "*"--no-install-recommends $top/") ;;
    *) fail "debian/control's build dependencies not installed non-interactively, without recommends: $build_dep_line" ;;
esac

run "build-deps $(cat "$work/build-set")"
[ "$status" -eq 0 ] && [ ! -s "$work/apt" ] || fail "with everything installed, apt-get still ran: $(cat "$work/apt")"
run "$(cat "$work/build-set")"
grep -q " build-dep " "$work/apt" && ! grep -q " install " "$work/apt" ||
    fail "with only the build dependencies missing, apt-get ran so: $(cat "$work/apt")"
run "build-deps"
grep -q " install " "$work/apt" && ! grep -q " build-dep " "$work/apt" ||
    fail "with the build dependencies there, apt-get ran so: $(cat "$work/apt")"

run "" --tests
asked_set >"$work/test-set"
missing=$(comm -23 "$work/build-set" "$work/test-set" | tr '\n' ' ')
[ -z "$missing" ] || fail "--tests leaves out packages of the build: $missing"
# A tool that only the tests run, one of each kind.
for tool in shellcheck clang xvfb openbox weston orca reprotest lintian; do
    grep -qx "$tool" "$work/test-set" || fail "--tests does not install $tool"
    ! grep -qx "$tool" "$work/build-set" || fail "building alone installs the test tool $tool"
done

# Half of the build set installed: only the other half is installed.
awk 'NR % 2' "$work/build-set" >"$work/half"
run "$(cat "$work/half")"
for name in $(cat "$work/half"); do
    case " $(grep " install " "$work/apt") " in
        *" $name "*) fail "$name is installed already and was installed again" ;;
    esac
done

run "" openbox xvfb
[ "$(asked_set | tr '\n' ' ')" = "openbox xvfb " ] || fail "named packages: asked about $(asked_set | tr '\n' ' ')"
! grep -q " build-dep " "$work/apt" || fail "named packages: the build dependencies installed too"
for wrong in --test -h; do
    run "" "$wrong"
    [ "$status" -eq 2 ] && [ ! -s "$work/apt" ] && grep -q "usage" "$work/out" ||
        fail "$wrong was not refused with the usage (status $status): $(cat "$work/apt")"
done
echo "ok: install-deps.sh installs what is missing of the build dependencies and the build's set, of the tests', or of the names given"

# Every name is one that apt knows here, unless apt has no package lists yet.
if ! apt-cache policy dpkg 2>/dev/null | grep -q "Candidate: [0-9]"; then
    echo "install-deps-test: apt has no package lists here; the names are not checked"
else
    # shellcheck disable=SC2046  # the names, apart
    apt-cache policy $(cat "$work/test-set") 2>/dev/null |
        awk '/^[^ ]/ { name = $1; sub(/:$/, "", name) } /^  Candidate: [0-9]/ { print name }' |
        sort -u >"$work/known"
    unknown=$(comm -23 "$work/test-set" "$work/known" | tr '\n' ' ')
    if [ -n "$unknown" ]; then
        fail "apt knows no package to install by these names on $(. /etc/os-release && echo "$PRETTY_NAME"): $unknown"
    else
        echo "ok: apt knows every package name of both sets"
    fi
fi
[ "$failures" -eq 0 ]
