# shellcheck shell=sh
# Sourced by the scripts that fill a folder the caller names and empty it on
# their next run (a Wine prefix, a build copy, a work folder). They run as
# root, and a wrong argument must not cost anyone a folder: a script empties
# or removes only a folder that holds its stamp, the file it writes there
# first thing.
#   claim_folder DIR STAMP   makes DIR an empty folder holding only the stamp
#                            STAMP; refuses (exits 1) a folder, or anything
#                            else, already at DIR that is not empty and lacks
#                            the stamp
#   release_folder DIR STAMP removes DIR if it holds the stamp STAMP

claim_folder() {
    [ -n "$1" ] || { echo "$(basename "$0"): no folder named" >&2; exit 2; }
    if [ -L "$1" ] || { [ -e "$1" ] && [ ! -d "$1" ]; }; then
        echo "$(basename "$0"): $1 exists and is not a folder; not replacing it" >&2
        exit 1
    fi
    if [ -d "$1" ] && [ ! -f "$1/$2" ] && [ -n "$(ls -A "$1")" ]; then
        echo "$(basename "$0"): $1 exists and was not made by this script (it has no $2); not emptying it" >&2
        echo "  Name a new folder, or remove that one yourself." >&2
        exit 1
    fi
    [ ! -d "$1" ] || rm -rf -- "$1"
    mkdir -p -- "$1"
    echo "Made by $(basename "$0"), which empties this folder when it is given it again." >"$1/$2"
}

release_folder() {
    [ ! -f "$1/$2" ] || rm -rf -- "$1"
}
