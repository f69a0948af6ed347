#!/bin/sh
# Sets up the machine, builds everything and runs every test. Exits 0 only
# when every step of both lanes passed.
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

# This command's own exit status, every step stubbed (seconds).
"$root/tests/scripts/test-command.sh"

# The test set first, which holds the build's own packages too.
"$root/scripts/setup.sh" test

# Each lane runs in a subshell of its own under set -e, so that its first
# failing step ends it with that step's status. (Inside a function called
# from `||`, `&&`, `if` or `!`, set -e does not hold, and a failing step
# would be passed over.) Every build whose tests run here requires all of
# them (GTS7_REQUIRE_ALL_TESTS): none may be left out unseen.
windows_lane() {
    "$root/scripts/build.sh" "$build" -DGTS7_REQUIRE_ALL_TESTS=ON
    . "$root/scripts/wine-env.sh"
    trap wine_stop EXIT
    wine_start "$build"
    ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
    wine_stop
    trap - EXIT
    "$root/scripts/test-valgrind.sh"
}
native_lane() {
    "$root/scripts/test-native.sh"
    "$root/scripts/fuzz.sh" "${GTS7_FUZZ_SECONDS:-60}" "$(nproc)"
}

mkdir -p "$root/build"
(set -e; native_lane) >"$native_log" 2>&1 &
native=$!
echo "test: the native lane runs in the background; its log is $native_log"

# Both statuses are taken with set -e off, so that neither lane's failure
# ends this script before the other's is known.
set +e
(set -e; windows_lane)
windows=$?
wait "$native"
native_status=$?
set -e

echo "test: the native lane's log ($native_log):"
cat "$native_log"
if [ "$windows" -ne 0 ]; then
    echo "test: the Windows lane failed (exit $windows); see above" >&2
fi
if [ "$native_status" -ne 0 ]; then
    echo "test: the native lane failed (exit $native_status); its log is above and in $native_log" >&2
fi
if [ "$windows" -ne 0 ] || [ "$native_status" -ne 0 ]; then
    exit 1
fi
echo "test: every test passed"
