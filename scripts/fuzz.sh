#!/bin/sh
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and fuzzes for a number of seconds:
#   fieldbook_fuzzer             whole imports, checked against what no field book may break
#   reader_differential_fuzzer   the book reader and splitter against the reference ones
# Usage: scripts/fuzz.sh [--own-seeds] [--merge] [seconds [jobs]]
#   (default 60 seconds, 1 job; the two targets run side by side, with half
#   the jobs each and at least one; several jobs of a target share its
#   corpus)
#   --own-seeds  seeds from the repository only (tests/fuzz/corpus and
#                samples/), into a corpus of this run's own in
#                build/fuzz/own/corpus/<target>, so that nothing it finds
#                derives from a book of other tools
#   --merge      afterwards minimises what the run found into
#                tests/fuzz/corpus (libFuzzer's -merge=1: an input is added
#                only where it reaches code or values the folder does not
#                yet; nothing already there is removed). Only with
#                --own-seeds: the repository keeps inputs of our own only.
#
# Seeds: tests/fuzz/corpus, samples/, and (without --own-seeds) the
# real-world field books of the folder the build's GTS7_REALWORLD_DIR names
# (by default ../shared/realworld) when it is there, read in place and
# never copied into the repository.
# Inputs that found new paths collect in build/fuzz/corpus/<target> and are
# reused by the next run; a failing input is written to build/fuzz/artifacts.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
own=0
merge=0
while [ $# -gt 0 ]; do
    case $1 in
        --own-seeds) own=1 ;;
        --merge) merge=1 ;;
        -*) echo "fuzz: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
    shift
done
if [ "$merge" -eq 1 ] && [ "$own" -eq 0 ]; then
    echo "fuzz: --merge needs --own-seeds: the repository's corpus holds inputs of our own only" >&2
    exit 2
fi
seconds=${1:-60}
jobs=${2:-1}
build=$root/build/fuzz
targets="fieldbook_fuzzer reader_differential_fuzzer"

cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGTS7_SANITIZE=ON -DGTS7_FUZZ=ON \
    -DGTS7_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target $targets

seeds="$root/tests/fuzz/corpus $root/samples"
work=$build
if [ "$own" -eq 1 ]; then
    work=$build/own
else
    realworld=$(sed -n 's/^GTS7_REALWORLD_DIR:PATH=//p' "$build/CMakeCache.txt")
    if [ -n "$realworld" ] && [ -d "$realworld" ]; then
        seeds="$seeds $realworld"
    fi
fi
half=$((jobs / 2))
if [ "$half" -lt 1 ]; then
    half=1
fi

# A small quarantine keeps freed blocks from costing fresh pages on every
# input (the book reader's 64 KiB window); a use after free is still caught
# while the block is among the last few MiB freed.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=8
export UBSAN_OPTIONS=print_stacktrace=1
# -timeout: an input that takes this long counts as a hang;
# -rss_limit_mb: one that needs this much memory counts as a fault.
limits="-max_len=16384 -timeout=20 -rss_limit_mb=2048"

# Runs one target in the background; its logs go to <work>/logs/<target>.
fuzz() {
    target=$1
    corpus=$work/corpus/$target
    logs=$work/logs/$target
    mkdir -p "$corpus" "$build/artifacts" "$logs"
    parallel=""
    if [ "$half" -gt 1 ]; then
        parallel="-jobs=$half -workers=$half"
    fi
    (cd "$logs" &&
        "$build/bin/$target" "$corpus" $seeds $parallel \
        -dict="$root/tests/fuzz/gts7.dict" -max_total_time="$seconds" $limits \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" >fuzz.log 2>&1; echo $? >status)
}

rm -rf "$work/logs"
echo "fuzz: ${seconds}s, $half job(s) for each of two targets, seeds: $seeds"
for target in $targets; do
    fuzz "$target" &
done
wait

failed=0
for target in $targets; do
    logs=$work/logs/$target
    # Each job's log ends with its count: fuzz.log for one job, fuzz-N.log
    # for several (fuzz.log then repeats theirs).
    counted=$logs/fuzz.log
    if [ "$half" -gt 1 ]; then
        counted="$logs/fuzz-*.log"
    fi
    runs=$(cat $counted | sed -n 's/^Done \([0-9]*\) runs.*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
    echo "fuzz: $target: $runs executions"
    # No status at all: the target never ran to its end; no executions:
    # it tested nothing.
    status=$(cat "$logs/status" 2>/dev/null || echo none)
    if [ "$status" != 0 ] || [ "$runs" -eq 0 ] || grep -qE '^==[0-9]+==ERROR|invariant broken|runtime error' "$logs"/*.log; then
        grep -hE -A40 '^==[0-9]+==ERROR|invariant broken|runtime error' "$logs"/*.log | head -n 80
        echo "fuzz: $target FAILED (exit status: $status); the input is in $build/artifacts, the logs in $logs" >&2
        failed=1
    fi
done
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "fuzz: nothing found"

if [ "$merge" -eq 1 ]; then
    # One folder serves both targets: each adds what reaches code or values
    # the folder's inputs do not yet reach in it.
    for target in $targets; do
        before=$(ls "$root/tests/fuzz/corpus" | wc -l)
        "$build/bin/$target" -merge=1 $limits "$root/tests/fuzz/corpus" "$work/corpus/$target" \
            >"$work/logs/$target/merge.log" 2>&1
        after=$(ls "$root/tests/fuzz/corpus" | wc -l)
        echo "fuzz: $target: $((after - before)) input(s) merged into tests/fuzz/corpus ($after in all)"
    done
fi
