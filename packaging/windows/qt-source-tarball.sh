#!/bin/sh
# Packs the folder SOURCE as TOP/ into the xz tarball OUTPUT, the same bytes
# for the same files: sorted names, root as owner, and every time the source
# date (SOURCE_DATE_EPOCH, else the newest file's).
# Usage: qt-source-tarball.sh SOURCE TOP OUTPUT
set -eu
source=$1 top=$2 output=$3
epoch=${SOURCE_DATE_EPOCH:-$(find "$source" -type f -printf '%T@\n' | sort -n | tail -n 1 | cut -d. -f1)}
tmp="$output.tmp"
trap 'rm -f "$tmp"' EXIT
trap 'exit 130' INT TERM
tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode=go-w,a+rX \
    --format=gnu --transform="s|^\.|$top|" -C "$source" -cf - . | xz -6 -T1 >"$tmp"
mv "$tmp" "$output"
