#!/bin/sh
# Configures and builds the Windows DLL, the reference host and the tests
# with the MinGW-w64 cross toolchain.
# Usage: scripts/build.sh [build-dir [cmake options...]]
#   (the options go to the configure step, e.g. -DGTS7_REQUIRE_ALL_TESTS=ON)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/windows}
[ $# -eq 0 ] || shift

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64-cross.cmake" \
    -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
