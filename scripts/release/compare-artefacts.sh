# shellcheck shell=sh
# Sourced by the reproducibility checks, which start with status=0.

# same_bytes NAME FILE_A FILE_B: whether the two files are the same bytes;
# where they are not, diffoscope shows the difference.
same_bytes() {
    if cmp -s "$2" "$3"; then
        echo "$1: the same bytes, sha256 $(sha256sum <"$2" | cut -d' ' -f1)"
        return 0
    fi
    echo "FAIL: $1 differs between the two builds:" >&2
    echo "  $2" >&2
    echo "  $3" >&2
    if command -v diffoscope >/dev/null 2>&1; then
        # The first lines say where; a binary's whole hex dump would say no more.
        timeout 600 diffoscope --no-progress "$2" "$3" 2>&1 | head -n 300 >&2 || true
    else
        echo "  (diffoscope, Debian package diffoscope-minimal, would show how)" >&2
    fi
    # shellcheck disable=SC2034  # the sourcing script's status
    status=1
}
