#!/bin/sh
# Builds the release binaries of a checkout and writes them, ready to ship,
# into an output folder: gts7import.dll stripped, its debug information in
# gts7import.dll.debug (found again through the DLL's debug link), and,
# when asked for, gts7-import.exe stripped.
# Usage: scripts/build-release.sh SOURCE BUILD OUTPUT [gts7-import]
#
# The build is the tests' own (scripts/build.sh: Release, the same
# compiler and options) without the test programs, plus -g, which changes
# no code. Nothing of it depends on the folders or the time of the build
# (cmake/Reproducible.cmake), so two checkouts of one commit give the same
# bytes. scripts/package.sh and the test dll_reproducible use it.
set -eu
source=$(cd "$1" && pwd)
build=$2
output=$3
withHost=${4:-}

objcopy=x86_64-w64-mingw32-objcopy
# objcopy writes the time of the copy into the PE header unless told a
# time: 0, as the linker leaves it (cmake/Reproducible.cmake).
export SOURCE_DATE_EPOCH=0

cmake -S "$source" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw64-cross.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DGTS7_BUILD_TESTS=OFF -DGTS7_BUILD_BENCH=OFF -DGTS7_DEBUG_INFO=ON >/dev/null

targets=gts7import
if [ "$withHost" = gts7-import ]; then
    targets="$targets gts7-import"
fi
# shellcheck disable=SC2086 # the targets are words
cmake --build "$build" -j "$(nproc)" --target $targets >/dev/null

mkdir -p "$output"
output=$(cd "$output" && pwd)
rm -f "$output/gts7import.dll" "$output/gts7import.dll.debug"
# The debug file keeps the symbols too, so the DLL can lose all of them.
# The debug link names the file without its folder and carries its CRC:
# a debugger looks for it beside the DLL.
"$objcopy" --only-keep-debug "$build/bin/gts7import.dll" "$output/gts7import.dll.debug"
(cd "$output" && "$objcopy" --strip-all --add-gnu-debuglink=gts7import.dll.debug \
    "$build/bin/gts7import.dll" gts7import.dll)

if [ "$withHost" = gts7-import ]; then
    "$objcopy" --strip-all "$build/bin/gts7-import.exe" "$output/gts7-import.exe"
fi
