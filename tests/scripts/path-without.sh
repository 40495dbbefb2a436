# shellcheck shell=sh
# Sourced by tests of what a script does where a program is not installed.
# path_without DIR NAME...: fills DIR with links to every program on PATH but
# the NAMEs, and prints DIR, to be the whole PATH of the script under test.
path_without() {
    without_dir=$1
    shift
    without_names=" $* "
    mkdir -p "$without_dir"
    (
        IFS=:
        # shellcheck disable=SC2086  # PATH split at its colons
        for folder in $PATH; do
            for program in "$folder"/*; do
                name=${program##*/}
                [ -f "$program" ] && [ -x "$program" ] && [ ! -e "$without_dir/$name" ] || continue
                case $without_names in *" $name "*) continue ;; esac
                ln -s "$program" "$without_dir/$name"
            done
        done
    )
    echo "$without_dir"
}
