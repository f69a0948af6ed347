#!/bin/sh
# Sets up the machine, builds everything and runs every test.
#
# Two lanes run side by side, since much of each is linking, Wine start-up
# and single long tests that leave cores idle:
#   Windows: the cross build and its tests under Wine, then the same code
#            natively under valgrind memcheck;
#   native:  the sanitizer builds (g++ and clang, with the coverage figure,
#            and ThreadSanitizer), then a minute of fuzzing (set
#            GTS7_FUZZ_SECONDS to change that).
# The Windows lane prints as it goes; the native lane's output is kept in
# build/native-lane.log and printed when both have ended.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows
native_log=$root/build/native-lane.log

# The test set first, which holds the build's own packages too.
"$root/scripts/setup.sh" test

mkdir -p "$root/build"
(
    "$root/scripts/test-native.sh" &&
        "$root/scripts/fuzz.sh" "${GTS7_FUZZ_SECONDS:-60}" "$(nproc)"
) >"$native_log" 2>&1 &
native=$!
echo "test: the native lane runs in the background; its log is $native_log"

. "$root/scripts/wine-env.sh"
trap wine_stop EXIT

# Each step's failure ends the lane (set -e does not hold inside a list).
windows_lane() {
    "$root/scripts/build.sh" "$build" || return
    wine_start "$build"
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || return
    wine_stop
    "$root/scripts/test-valgrind.sh"
}
windows=0
windows_lane || windows=$?

native_status=0
wait "$native" || native_status=$?

echo "test: the native lane's log ($native_log):"
cat "$native_log"
if [ "$windows" -ne 0 ]; then
    echo "test: the Windows lane failed (exit $windows); see above" >&2
fi
if [ "$native_status" -ne 0 ]; then
    echo "test: the native lane failed (exit $native_status); its log is above and in $native_log" >&2
fi
# An if, not an && list: set -e lets a failing && list through.
if [ "$windows" -ne 0 ] || [ "$native_status" -ne 0 ]; then
    exit 1
fi
echo "test: every test passed"
