#!/bin/sh
# Builds the release package dist/gts7import-VERSION-win-x64.zip: the DLL
# stripped with its debug information beside it, the reference host, a
# sample field book to try it on, the installation notes, the notices of
# the third-party libraries the binaries hold and the checksums, in a
# folder of the package's name.
# Usage: scripts/package.sh
#
# Two checkouts of one commit, built in different folders, give the same
# zip byte for byte: the binaries leave out build folders and link times
# (scripts/build-release.sh), every file gets the commit's time and fixed
# permissions, and the zip lists its entries in a fixed order without the
# owner, extended times or folder entries.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"

# The version the DLL's version resource carries.
version=$(sed -n 's/^#define GTS7_VERSION_TEXT *"\(.*\)"/\1/p' "$root/resources/ResourceIds.h")
[ -n "$version" ] || { echo "package: no GTS7_VERSION_TEXT in resources/ResourceIds.h" >&2; exit 1; }
name=gts7import-$version-win-x64
build=$root/build/package
stage=$build/stage/$name

rm -rf "$build/stage"
mkdir -p "$stage"
echo "package: building the release in $build/release" >&2
"$root/scripts/build-release.sh" "$root" "$build/release" "$stage" gts7-import

# The notices, from the licences the build machine's packages install;
# the package is not made while a library the binaries hold lacks one.
"$root/scripts/third-party-notices.sh" >"$build/THIRD-PARTY-NOTICES.txt"
python3 "$root/tests/release/third-party-notices.py" "$build/THIRD-PARTY-NOTICES.txt" "$build/release" >"$build/notices-check.log" ||
    { cat "$build/notices-check.log" >&2; echo "package: a library the binaries hold has no notice" >&2; exit 1; }

# For Notepad: UTF-8 with the byte-order mark, CR LF line ends.
for_notepad() {
    printf '\357\273\277'
    sed -e 's/$/\r/' "$1"
}
sed -e "s/@VERSION@/$version/g" "$root/docs/INSTALL.txt" >"$build/INSTALL.txt"
for_notepad "$build/INSTALL.txt" >"$stage/INSTALL.txt"
for_notepad "$build/THIRD-PARTY-NOTICES.txt" >"$stage/THIRD-PARTY-NOTICES.txt"
# The sample as instruments write books: its bytes as they are.
cp "$root/samples/closed-traverse.txt" "$stage/closed-traverse.txt"

files="INSTALL.txt THIRD-PARTY-NOTICES.txt gts7import.dll gts7import.dll.debug gts7-import.exe closed-traverse.txt"
# shellcheck disable=SC2086 # the names are words
(cd "$stage" && sha256sum $files >SHA256SUMS)

# The commit's time, or SOURCE_DATE_EPOCH when the caller sets one; a
# zip holds local times from 1980 on, so the clock is UTC throughout.
export TZ=UTC
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 315532800)}
[ "$epoch" -ge 315532800 ] || epoch=315532800
for file in $files SHA256SUMS; do
    chmod 0644 "$stage/$file"
    touch -d "@$epoch" "$stage/$file"
done

mkdir -p "$root/dist"
zip=$root/dist/$name.zip
# zip adds to an archive that exists.
rm -f "$zip"
entries=""
for file in $files SHA256SUMS; do
    entries="$entries $name/$file"
done
# shellcheck disable=SC2086 # the entries are words
(cd "$build/stage" && zip -X -D -q -9 "$zip" $entries)

echo "package: wrote dist/$name.zip"
(cd "$root/dist" && sha256sum "$name.zip")
