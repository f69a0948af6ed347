#!/bin/sh
# Imports field books through gts7import.dll with the reference host under
# Wine and prints the listing. Builds only what that needs (the DLL and
# gts7-import, in build/sample, without tests or benchmarks), and skips the
# set-up and the configure step when they are current.
#
# Usage: scripts/run-sample.sh [FILE...] [gts7-import options...]
#   scripts/run-sample.sh                          closed-traverse.txt as a listing
#   scripts/run-sample.sh resection.txt --format json
#   scripts/run-sample.sh berger.txt --device berger
#   scripts/run-sample.sh ~/jobs/site.txt --plan site.svg
#
# The arguments go to gts7-import as they are, and it runs in the folder
# you run this in, so paths (field books, --settings, --plugin, --plan) are
# taken from there. The script adds three options of its own in front:
# --samples (a bare name that is no file there is one of the bundled
# samples in samples/), --default-file closed-traverse.txt (imported when
# no file is named), and --settings with a settings file of this run's
# own, so a --device choice holds for that run only; a --settings of yours
# comes after it and counts instead.
#
# GTS7_SAMPLE_BUILD names another build folder; GTS7_SAMPLE_DRY_RUN=1 only
# prints the arguments gts7-import would get, one a line.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GTS7_SAMPLE_BUILD:-$root/build/sample}

fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
set -- --samples "$root/samples" --default-file closed-traverse.txt --settings "$fresh/settings.ini" "$@"

if [ "${GTS7_SAMPLE_DRY_RUN:-}" = 1 ]; then
    printf '%s\n' "$@"
    exit 0
fi

mkdir -p "$build"
log=$build/run-sample-build.log
# Set-up again only when its package list changed since it last ran here.
stamp=$build/setup.stamp
if [ ! -f "$stamp" ] || [ "$root/scripts/setup.sh" -nt "$stamp" ]; then
    echo "run-sample: setting up the machine" >&2
    "$root/scripts/setup.sh" >&2
    touch "$stamp"
fi

# The Wine prefix, when it is missing, is made while the build runs.
. "$root/scripts/wine-env.sh"
(wine_prefix "$build" >&2) &
booting=$!
failed() {
    tail -n 30 "$log" >&2
    echo "run-sample: $1; the whole log is $log" >&2
    wait "$booting" || true
    exit 1
}
# Configured once; the build itself configures again when a CMakeLists.txt
# has changed.
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "run-sample: configuring $build" >&2
    cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64-cross.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DGTS7_BUILD_TESTS=OFF -DGTS7_BUILD_BENCH=OFF >"$log" 2>&1 ||
        failed "configuring failed"
fi
cmake --build "$build" -j "$(nproc)" --target gts7-import >"$log" 2>&1 || failed "the build failed"
if ! wait "$booting"; then
    echo "run-sample: Wine could not make its prefix in $build" >&2
    exit 1
fi

# Prefix notes go to standard error: standard output is the listing.
wine_start_brief "$build" >&2

status=0
wine "$build/bin/gts7-import.exe" "$@" || status=$?
# gts7-import writes the settings only for a --device choice, and this
# run's file only when no --settings of yours came after it.
if [ -e "$fresh/settings.ini" ]; then
    echo "run-sample: the device type held for this run only; name a settings file with --settings to keep it" >&2
fi
exit $status
