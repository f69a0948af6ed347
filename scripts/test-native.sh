#!/bin/sh
# Builds the platform-neutral code natively with g++ and clang under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs its tests; the
# clang build also counts what the tests run, and the module's line and
# branch coverage is printed from it (scripts/coverage.sh). Then the thread
# tests alone, built with clang under ThreadSanitizer.
# Usage: scripts/test-native.sh (after scripts/setup.sh test)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)

for compiler in gcc clang; do
    build=$root/build/native-$compiler
    coverage=""
    case $compiler in
        gcc) cc=gcc; cxx=g++ ;;
        clang) cc=clang; cxx=clang++; coverage=-DGTS7_COVERAGE=ON ;;
    esac
    cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$cxx \
        -DCMAKE_BUILD_TYPE=Debug -DGTS7_SANITIZE=ON -DGTS7_REQUIRE_ALL_TESTS=ON $coverage >/dev/null
    cmake --build "$build" -j "$(nproc)"
    # Each program writes its counts to a file of its own (%p: its process).
    rm -rf "$build/coverage/profiles"
    LLVM_PROFILE_FILE="$build/coverage/profiles/%p.profraw" \
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
done

started=$(date +%s)
"$root/scripts/coverage.sh" "$root/build/native-clang"
echo "coverage: the report took $(($(date +%s) - started)) s"

# ThreadSanitizer and AddressSanitizer exclude each other, so the thread
# tests get a build of their own, and only they are built in it (without
# the benchmarks, so this build alone does not require every test). A data
# race it reports fails the program (exit code 66) even where the calls
# came out right.
started=$(date +%s)
build=$root/build/native-tsan
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DGTS7_TSAN=ON -DGTS7_BUILD_BENCH=OFF -DGTS7_REQUIRE_ALL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target thread_tests
ctest --test-dir "$build" --output-on-failure --no-tests=error -R '^thread_tests$'
echo "tsan: building and running the thread tests took $(($(date +%s) - started)) s"
