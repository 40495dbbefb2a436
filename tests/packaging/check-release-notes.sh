#!/bin/sh
# Checks that the newest release is the same wherever it is named: the
# project's version, the newest entry of debian/changelog (its upstream
# version, and its date, from which every build takes its time), the newest
# <release> of the AppStream metainfo and the newest heading of NEWS.md, each
# with the same version and the same date.
# Usage: check-release-notes.sh SOURCE_DIR
set -eu
src=$1
. "$(dirname "$0")/../../scripts/lib/version.sh"
version=$(source_version "$src")
[ -n "$version" ] || { echo "FAIL: no project(Dorvane VERSION ...) in $src/CMakeLists.txt" >&2; exit 1; }
changelog=$src/debian/changelog
metainfo=$src/packaging/dorvane.metainfo.xml.in
news=$src/NEWS.md

# "dorvane (1.0.0-1) unstable; urgency=medium" ... " -- NAME <MAIL>  Tue, 15 Dec 2026 00:00:00 +0000":
# the version without its Debian revision, the day as the entry writes it,
# whatever its offset from UTC.
changelog_version=$(dpkg-parsechangelog -l "$changelog" -SVersion)
changelog_version=${changelog_version%-*}
trailer=$(dpkg-parsechangelog -l "$changelog" -SDate)
changelog_date=$(date -d "$(echo "$trailer" | cut -d' ' -f2-4)" +%F 2>/dev/null || echo "unreadable: $trailer")
# <release version="1.0.0" date="2026-12-15">
release=$(grep -m 1 -o '<release [^>]*>' "$metainfo" || true)
metainfo_version=$(echo "$release" | sed -n 's/.* version="\([^"]*\)".*/\1/p')
metainfo_date=$(echo "$release" | sed -n 's/.* date="\([^"]*\)".*/\1/p')
# "## 1.0.0 (2026-12-15)"
heading=$(grep -m 1 '^## ' "$news" || true)
news_version=$(echo "$heading" | sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1/p')
news_date=$(echo "$heading" | sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\2/p')

printf '%-36s %-10s %s\n' "project(VERSION) in CMakeLists.txt" "$version" "" \
    "debian/changelog" "$changelog_version" "$changelog_date" \
    "packaging/dorvane.metainfo.xml.in" "$metainfo_version" "$metainfo_date" \
    "NEWS.md" "$news_version" "$news_date"
for v in "$changelog_version" "$metainfo_version" "$news_version"; do
    if [ "$v" != "$version" ]; then
        echo "FAIL: the newest release is not $version everywhere (see above)" >&2
        exit 1
    fi
done
for d in "$metainfo_date" "$news_date"; do
    if [ "$d" != "$changelog_date" ]; then
        echo "FAIL: the newest release's date is not $changelog_date everywhere (see above)" >&2
        exit 1
    fi
done
