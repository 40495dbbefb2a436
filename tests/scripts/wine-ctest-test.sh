#!/bin/sh
# scripts/testing/wine-ctest.sh over a small CTest project whose tests stand for the
# Windows ones: only a test whose own output shows Wine's dropped connection,
# or nothing of the program's own, runs again, any other failure stands, and the log and the JUnit report keep
# both runs.
# Usage: wine-ctest-test.sh WINE_CTEST_SH
set -eu
wine_ctest=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Each test fails its first run and passes the next (its mark is the file
# named after it), except "again", which fails every run.
mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(fixture NONE)
enable_testing()
function(fixture_test name message)
    add_test(NAME ${name} COMMAND sh -c
        "[ -e '${name}.ran' ] && exit 0; touch '${name}.ran'; echo '${message}'; exit 1")
endfunction()
add_test(NAME passes COMMAND sh -c "echo 'wine client error in a passing test is no drop'")
# A dotted name, as tst_unit1.offscreen.scale1.5, matched as it is.
fixture_test(dropped.scale1.5 "wine client error:2c: write: Bad file descriptor")
fixture_test(dropped_scale1_5 "a real fault <in> & out")
fixture_test(real "a real fault")
# Ended before a word of its own: silent, or only Wine's loader speaking.
fixture_test(silent "")
fixture_test(unloaded "0114:err:module:import_dll Library Qt6Core.dll (which is needed by tst.exe) not found")
# Wine's lines beside the program's own: a real failure.
fixture_test(spoke "0114:err:module:import_dll Library d3d12.dll not found\nFAIL!  : TestBoxes::errorBox()")
add_test(NAME again COMMAND sh -c "echo 'wine client error:2c: read: Connection reset'; exit 1")
EOF
cmake -S "$work/project" -B "$work/build" >/dev/null

# run NAME CTEST_ARGUMENT...: wine-ctest.sh on a fresh copy of the project's
# tests; its status in $status, its files in $work/NAME.log and NAME.xml.
run() {
    name=$1
    shift
    rm -f "$work"/build/*.ran
    status=0
    sh "$wine_ctest" "$work/build" "$work/$name.log" "$work/$name.xml" "$@" >"$work/$name.out" 2>&1 || status=$?
    xmllint --noout "$work/$name.xml" || fail "$name: the JUnit report is not well-formed"
}

# runs NAME TEST: how many times the log of run NAME shows TEST's result.
runs() {
    grep -c "Test \+#[0-9]\+: $(echo "$2" | sed 's/\./\\./g') \.\.\." "$work/$1.log" || true
}

# testcase NAME TEST: TEST's element in the JUnit report of run NAME.
testcase() {
    sed -n "/<testcase name=\"$2\"/,/<\/testcase>/p" "$work/$1.xml"
}

# A drop beside a real failure: only the dropped test runs again, since a real
# failure run again could pass and hide itself.
run real -E again
[ "$status" -ne 0 ] || fail "a real failure passed because another test was run again"
[ "$(runs real dropped.scale1.5)" -eq 2 ] || fail "the dropped test did not run again"
[ "$(runs real real)" -eq 1 ] || fail "a real failure ran again"
[ "$(runs real dropped_scale1_5)" -eq 1 ] || fail "the name was matched as a pattern"
for test in silent unloaded; do
    [ "$(runs real $test)" -eq 2 ] || fail "$test, which never spoke, did not run again"
done
[ "$(runs real spoke)" -eq 1 ] || fail "a program that spoke beside Wine ran again"
grep -q "run once more" "$work/real.out" || fail "the output does not say what runs again"
sed -n '/run once more/,$p' "$work/real.log" | grep -qx '   dropped.scale1.5' ||
    fail "the log does not name the rerun"
testcase real dropped.scale1.5 | grep -q 'status="run"' || fail "the rerun's result is not in the report"
testcase real dropped.scale1.5 | grep -q '<flakyFailure' || fail "the first run is not in the report"
testcase real dropped.scale1.5 | grep -q 'Bad file descriptor' || fail "the first run's output is not in the report"
testcase real real | grep -q 'status="fail"' || fail "the real failure is not in the report"
grep -q 'failures="3"' "$work/real.xml" || fail "the report's failure count is not 3"
grep -q 'a real fault &lt;in&gt; &amp; out' "$work/real.xml" || fail "the report changed a test's output"

# A drop alone passes when its test passes again.
run alone -R '^(passes|dropped\.scale1\.5)$'
[ "$status" -eq 0 ] || fail "a dropped connection alone failed the run"
grep -q 'failures="0"' "$work/alone.xml" || fail "the report still counts the dropped run"

# A test failing again fails the run, and the report keeps both of its runs.
run again -R '^again$'
[ "$status" -ne 0 ] || fail "a test that failed again passed"
[ "$(runs again again)" -eq 2 ] || fail "the dropped test did not run again"
testcase again again | grep -q 'status="fail"' || fail "the second failure is not in the report"
testcase again again | grep -q '<rerunFailure' || fail "the first run is not in the report"
echo "ok"
