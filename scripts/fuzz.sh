#!/bin/sh
# Builds the field-book fuzzer (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and fuzzes for a number of seconds.
# Usage: scripts/fuzz.sh [seconds [jobs]]   (default 60 seconds, 1 job;
#        more jobs run that many fuzzers side by side on one shared corpus)
#
# Seeds: tests/fuzz/corpus, samples/, and the real-world field books of the
# folder the build's GTS7_REALWORLD_DIR names (by default
# ../shared/realworld) when it is there, read in place and never copied
# into the repository.
# Inputs that found new paths collect in build/fuzz/corpus and are reused by
# the next run; a failing input is written to build/fuzz/artifacts.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${2:-1}
build=$root/build/fuzz

cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGTS7_SANITIZE=ON -DGTS7_FUZZ=ON \
    -DGTS7_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fieldbook_fuzzer

mkdir -p "$build/corpus" "$build/artifacts"
seeds="$root/tests/fuzz/corpus $root/samples"
realworld=$(sed -n 's/^GTS7_REALWORLD_DIR:PATH=//p' "$build/CMakeCache.txt")
if [ -n "$realworld" ] && [ -d "$realworld" ]; then
    seeds="$seeds $realworld"
fi

rm -rf "$build/logs"
mkdir -p "$build/logs"
echo "fuzz: ${seconds}s, $jobs job(s), seeds: $seeds"
parallel=""
if [ "$jobs" -gt 1 ]; then
    parallel="-jobs=$jobs -workers=$jobs"
fi
# -timeout: an input that takes this long counts as a hang;
# -rss_limit_mb: one that needs this much memory counts as a fault.
# A small quarantine keeps freed blocks from costing fresh pages on every
# input (the line reader's 64 KiB buffer); a use after free is still caught
# while the block is among the last few MiB freed.
status=0
(cd "$build/logs" &&
    ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=8 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/bin/fieldbook_fuzzer" "$build/corpus" $seeds $parallel \
    -dict="$root/tests/fuzz/gts7.dict" -max_total_time="$seconds" \
    -max_len=16384 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/" >fuzz.log 2>&1) || status=$?
# Each job's log ends with its count: fuzz.log for one job, fuzz-N.log for
# several (fuzz.log then repeats theirs).
counted=$build/logs/fuzz.log
if [ "$jobs" -gt 1 ]; then
    counted="$build/logs/fuzz-*.log"
fi
runs=$(cat $counted | sed -n 's/^Done \([0-9]*\) runs.*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
echo "fuzz: $runs executions"
if [ "$status" -ne 0 ] || grep -qE '^==[0-9]+==ERROR|invariant broken|runtime error' "$build"/logs/*.log; then
    grep -hE -A40 '^==[0-9]+==ERROR|invariant broken|runtime error' "$build"/logs/*.log | head -n 80
    echo "fuzz: FAILED; the input is in $build/artifacts, the logs in $build/logs" >&2
    exit 1
fi
echo "fuzz: nothing found"
