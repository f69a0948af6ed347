#!/bin/sh
# Sets up the machine, builds everything and runs every test.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows

# The test set first (build.sh installs the build's own).
"$root/scripts/setup.sh" test
"$root/scripts/build.sh" "$build"

. "$root/scripts/wine-env.sh"
trap wine_stop EXIT
wine_start "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
wine_stop

# The same code natively: under the sanitizers, under valgrind memcheck,
# and fuzzed for a minute (set GTS7_FUZZ_SECONDS to change that).
"$root/scripts/test-native.sh"
"$root/scripts/test-valgrind.sh"
"$root/scripts/fuzz.sh" "${GTS7_FUZZ_SECONDS:-60}" "$(nproc)"
