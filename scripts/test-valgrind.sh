#!/bin/sh
# Builds the platform-neutral code natively without sanitizers and runs its
# test programs under valgrind memcheck: any invalid access, use of
# uninitialised memory or leak fails the test.
# Usage: scripts/test-valgrind.sh (after scripts/setup.sh)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/native-valgrind

cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGTS7_VALGRIND=ON \
    -DGTS7_REQUIRE_ALL_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
