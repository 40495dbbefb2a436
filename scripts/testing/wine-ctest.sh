#!/bin/sh
# Runs CTest over the Windows build under Wine, keeping its output in LOG and
# its JUnit report in JUNIT.
# Now and then Wine fails a test without running it: its server drops a
# starting program's connection ("wine client error" in that program's
# output), or the program ends before saying a word, with nothing in its
# output but Wine's own lines. Every test program here speaks first thing
# (Qt Test's and GoogleTest's headers), so such a test never ran.
# The failed tests whose own output shows one of these, and only those, run
# once more: the output names them, and the log and the JUnit report keep
# both runs. Any other failure stands, and so does a test that fails again.
# Usage: wine-ctest.sh BUILD_DIR LOG JUNIT [CTEST_ARGUMENT...]
set -u
build=$1 log=$2 junit=$3
shift 3

# dropped_tests LOG: the tests that CTest lists as failed and whose output,
# printed after their result line, shows the dropped connection or holds no
# line of the program's own.
dropped_tests() {
    awk '
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { test = $4; silent[test] = 1; next }
        /^ *Start +[0-9]+: / || /^[0-9]+% tests passed/ { test = ""; next }
        /^The following tests FAILED:/ { failed = 1; next }
        failed && /^[[:space:]]+[0-9]+ - / && (dropped[$3] || silent[$3]) { print $3 }
        test == "" { next }
        /wine client error/ { dropped[test] = 1; next }
        # Wine speaking: its debug channels (thread:class:channel:) and its loader.
        /^[0-9a-f]+:(err|warn|fixme|trace):/ || /^wine: / || /^[[:space:]]*$/ { next }
        { silent[test] = 0 }
    ' "$1"
}

# failed_tests LOG: every test that CTest lists as failed.
failed_tests() {
    awk '/^The following tests FAILED:/ { failed = 1; next } failed && /^[[:space:]]+[0-9]+ - / { print $3 }' "$1"
}

# merge_rerun FIRST RERUN: the JUnit report FIRST with each test of the report
# RERUN in place of its first run, which it keeps inside as a flakyFailure
# (passed when run again) or a rerunFailure (failed again), the names
# Surefire and Jenkins give them; the suite's counts follow.
merge_rerun() {
    awk '
        function attribute(line, key,   value) {
            value = line
            if (!sub(".*[[:space:]]" key "=\"", "", value)) return ""
            sub(/".*/, "", value)
            return value
        }
        FNR == 1 { file++ }
        /^[[:space:]]*<testcase / { name = attribute($0, "name") }
        file == 1 {
            if (name != "") again[name] = again[name] $0 "\n"
            if (/<\/testcase>/) name = ""
            next
        }
        name in again {
            first = first $0 "\n"
            if (/<\/testcase>/) {
                out[++lines] = rerun(again[name], first)
                first = ""
                name = ""
            }
            next
        }
        { out[++lines] = $0; if (/<\/testcase>/) name = "" }
        # The rerun, holding the output of the first run.
        function rerun(block, first,   kind, head, output) {
            kind = block ~ /status="fail"/ ? "rerunFailure" : "flakyFailure"
            head = substr(block, 1, index(block, "\n"))
            output = first
            sub(/^[^\n]*\n/, "", output)
            sub(/[^\n]*<\/testcase>\n$/, "", output)
            sub(/^[[:space:]]*<failure[^\n]*\n/, "", output)
            return head "\t\t<" kind " message=\"the first run: Wine did not run the program through\">\n" \
                output "\t\t</" kind ">\n" substr(block, length(head) + 1, length(block) - length(head) - 1)
        }
        END {
            for (i = 1; i <= lines; i++) {
                if (out[i] ~ /<testcase / && out[i] ~ /status="fail"/) failures++
                if (out[i] ~ /^[[:space:]]*<skipped /) skipped++
            }
            for (i = 1; i <= lines; i++) {
                if (!body && out[i] ~ /^[[:space:]]*failures="/) sub(/"[0-9]*"/, "\"" failures + 0 "\"", out[i])
                if (!body && out[i] ~ /^[[:space:]]*skipped="/) sub(/"[0-9]*"/, "\"" skipped + 0 "\"", out[i])
                if (out[i] ~ /<testcase /) body = 1
                print out[i]
            }
        }
    ' "$2" "$1"
}

status=0
ctest --test-dir "$build" --output-on-failure --output-junit "$junit" "$@" >"$log" 2>&1 || status=$?
cat "$log"
[ "$status" -ne 0 ] || exit 0
dropped=$(dropped_tests "$log")
[ -n "$dropped" ] || exit "$status"
# A failure of another test stands, whatever the rerun gives.
standing=$(failed_tests "$log" | grep -vxF "$dropped")

rerun_log="" rerun_junit="" merged=""
trap 'rm -f ${rerun_log:+"$rerun_log"} ${rerun_junit:+"$rerun_junit"} ${merged:+"$merged"}' EXIT
trap 'exit 130' INT TERM
rerun_log=$(mktemp) rerun_junit=$(mktemp) merged=$(mktemp)
{
    echo "== Wine did not run these tests through (a dropped connection, or no word from the program); they run once more:"
    echo "$dropped" | sed 's/^/   /'
} | tee -a "$log"
# Their names, each matched whole and as it is.
names=$(echo "$dropped" | sed 's/[].[^$*+?(){}|\\]/\\&/g' | paste -sd '|')
rerun_status=0
ctest --test-dir "$build" --output-on-failure --output-junit "$rerun_junit" "$@" -R "^($names)\$" \
    >"$rerun_log" 2>&1 || rerun_status=$?
tee -a "$log" <"$rerun_log"
merge_rerun "$junit" "$rerun_junit" >"$merged" && cat "$merged" >"$junit"
[ -z "$standing" ] || exit "$status"
exit "$rerun_status"
