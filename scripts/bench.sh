#!/bin/sh
# Runs every benchmark: the native parser and floor benchmarks (Google
# Benchmark, release build), then the whole import through the DLL under
# Wine with the floor in the same process, then the reference host's whole
# run against the module's import alone. Results: docs/performance.md.
# Usage: scripts/bench.sh [import_bench arguments, e.g. --rounds=9 or
#        --lines=10000,100000]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
native=$root/build/bench-native
windows=$root/build/windows

"$root/scripts/setup.sh"

echo "== native: line parser and floor (Google Benchmark)"
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DGTS7_BUILD_TESTS=OFF >/dev/null
cmake --build "$native" -j "$(nproc)" --target parser_bench
# Five repetitions of each, reported as mean, median and spread: other
# work on the machine shows up as spread instead of a wrong number.
"$native/bin/parser_bench" --benchmark_min_time=0.2 --benchmark_repetitions=5 \
    --benchmark_display_aggregates_only=true

echo "== Windows: whole import through gts7import.dll under Wine"
"$root/scripts/build.sh" "$windows"
. "$root/scripts/wine-env.sh"
trap wine_stop EXIT
wine_start "$windows"
wine "$windows/bin/import_bench.exe" "$@"

echo "== Windows: the reference host gts7-import against the module's import alone"
# The load beside the figures: other work on the machine moves the times.
echo "load average before: $(cat /proc/loadavg)"
wine "$windows/bin/host_bench.exe"
echo "load average after: $(cat /proc/loadavg)"
wine_stop
