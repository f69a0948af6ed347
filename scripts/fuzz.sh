#!/bin/sh
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and fuzzes for a number of seconds:
#   fieldbook_fuzzer             whole imports, checked against what no field book may break
#   reader_differential_fuzzer   the book reader and splitter against the reference ones
# Usage: scripts/fuzz.sh [seconds [jobs]]   (default 60 seconds, 1 job;
#        the two targets run side by side, with half the jobs each and at
#        least one; several jobs of a target share its corpus)
#
# Seeds: tests/fuzz/corpus, samples/, and the real-world field books of the
# folder the build's GTS7_REALWORLD_DIR names (by default
# ../shared/realworld) when it is there, read in place and never copied
# into the repository.
# Inputs that found new paths collect in build/fuzz/corpus/<target> and are
# reused by the next run; a failing input is written to build/fuzz/artifacts.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${2:-1}
build=$root/build/fuzz

cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGTS7_SANITIZE=ON -DGTS7_FUZZ=ON \
    -DGTS7_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fieldbook_fuzzer reader_differential_fuzzer

seeds="$root/tests/fuzz/corpus $root/samples"
realworld=$(sed -n 's/^GTS7_REALWORLD_DIR:PATH=//p' "$build/CMakeCache.txt")
if [ -n "$realworld" ] && [ -d "$realworld" ]; then
    seeds="$seeds $realworld"
fi
half=$((jobs / 2))
if [ "$half" -lt 1 ]; then
    half=1
fi

# Runs one target in the background; its logs go to build/fuzz/logs/<target>.
# -timeout: an input that takes this long counts as a hang;
# -rss_limit_mb: one that needs this much memory counts as a fault.
# A small quarantine keeps freed blocks from costing fresh pages on every
# input (the book reader's 64 KiB window); a use after free is still caught
# while the block is among the last few MiB freed.
fuzz() {
    target=$1
    corpus=$build/corpus/$target
    logs=$build/logs/$target
    mkdir -p "$corpus" "$build/artifacts" "$logs"
    parallel=""
    if [ "$half" -gt 1 ]; then
        parallel="-jobs=$half -workers=$half"
    fi
    (cd "$logs" &&
        ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=8 UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/bin/$target" "$corpus" $seeds $parallel \
        -dict="$root/tests/fuzz/gts7.dict" -max_total_time="$seconds" \
        -max_len=16384 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" >fuzz.log 2>&1; echo $? >status)
}

rm -rf "$build/logs"
echo "fuzz: ${seconds}s, $half job(s) for each of two targets, seeds: $seeds"
fuzz fieldbook_fuzzer &
fuzz reader_differential_fuzzer &
wait

failed=0
for target in fieldbook_fuzzer reader_differential_fuzzer; do
    logs=$build/logs/$target
    # Each job's log ends with its count: fuzz.log for one job, fuzz-N.log
    # for several (fuzz.log then repeats theirs).
    counted=$logs/fuzz.log
    if [ "$half" -gt 1 ]; then
        counted="$logs/fuzz-*.log"
    fi
    runs=$(cat $counted | sed -n 's/^Done \([0-9]*\) runs.*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
    echo "fuzz: $target: $runs executions"
    if [ "$(cat "$logs/status")" -ne 0 ] || grep -qE '^==[0-9]+==ERROR|invariant broken|runtime error' "$logs"/*.log; then
        grep -hE -A40 '^==[0-9]+==ERROR|invariant broken|runtime error' "$logs"/*.log | head -n 80
        echo "fuzz: $target FAILED; the input is in $build/artifacts, the logs in $logs" >&2
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "fuzz: nothing found"
