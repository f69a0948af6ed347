#!/bin/sh
# Builds the field-book fuzzer (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and fuzzes for a number of seconds.
# Usage: scripts/fuzz.sh [seconds]   (default 60)
#
# Seeds: tests/fuzz/corpus, and the field books in ../shared/realworld when
# that folder is there (read in place, never copied into the repository).
# Inputs that found new paths collect in build/fuzz/corpus and are reused by
# the next run; a failing input is written to build/fuzz/artifacts.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$root/build/fuzz

cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGTS7_SANITIZE=ON -DGTS7_FUZZ=ON \
    -DGTS7_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fieldbook_fuzzer

mkdir -p "$build/corpus" "$build/artifacts"
seeds="$root/tests/fuzz/corpus"
realworld="$root/../shared/realworld"
if [ -d "$realworld" ]; then
    seeds="$seeds $realworld"
fi

log=$build/fuzz.log
echo "fuzz: ${seconds}s, seeds: $seeds"
# -timeout: an input that takes this long counts as a hang;
# -rss_limit_mb: one that needs this much memory counts as a fault.
status=0
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/bin/fieldbook_fuzzer" "$build/corpus" $seeds \
    -dict="$root/tests/fuzz/gts7.dict" -max_total_time="$seconds" \
    -max_len=16384 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/" >"$log" 2>&1 || status=$?
grep -E '^Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb' "$log" || true
if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz: FAILED (status $status); the input is in $build/artifacts, the log in $log" >&2
    exit 1
fi
echo "fuzz: nothing found"
