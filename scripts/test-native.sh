#!/bin/sh
# Builds the platform-neutral code natively with g++ and clang under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs its tests.
# Usage: scripts/test-native.sh (after scripts/setup.sh)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)

for compiler in gcc clang; do
    build=$root/build/native-$compiler
    case $compiler in
        gcc) cc=gcc; cxx=g++ ;;
        clang) cc=clang; cxx=clang++ ;;
    esac
    cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$cxx \
        -DCMAKE_BUILD_TYPE=Debug -DGTS7_SANITIZE=ON >/dev/null
    cmake --build "$build" -j "$(nproc)"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
done
