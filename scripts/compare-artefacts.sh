# shellcheck shell=sh
# Sourced by the reproducibility checks.

# same_artefact A B: true when the files are the same bytes; otherwise says
# so and shows what differs, through diffoscope where it is installed.
same_artefact() {
    if cmp -s "$1" "$2"; then
        echo "reproducible: $(basename "$1") ($(sha256sum <"$1" | cut -c1-16)…)"
        return 0
    fi
    echo "NOT REPRODUCIBLE: $1 and $2 differ" >&2
    if command -v diffoscope >/dev/null 2>&1; then
        timeout 300 diffoscope --text - "$1" "$2" | head -n 200 >&2 || true
    else
        cmp "$1" "$2" >&2 || true
    fi
    return 1
}
