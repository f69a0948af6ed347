#!/bin/sh
# Every SVG in FOLDER parses as XML, and there are at least COUNT of them,
# so that a folder the tests failed to fill does not pass unseen.
# Usage: well-formed.sh FOLDER COUNT
set -eu
folder=$1
count=$2
if ! command -v xmllint >/dev/null 2>&1; then
    echo "xmllint is missing: scripts/setup.sh test installs libxml2-utils" >&2
    exit 1
fi
found=0
for svg in "$folder"/*.svg; do
    [ -e "$svg" ] || continue
    xmllint --noout "$svg"
    found=$((found + 1))
done
echo "$found SVG documents in $folder parse as XML"
if [ "$found" -lt "$count" ]; then
    echo "expected at least $count" >&2
    exit 1
fi
