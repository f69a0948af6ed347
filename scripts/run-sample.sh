#!/bin/sh
# Sets up the machine, builds, and imports a bundled field book through
# gts7import.dll with the reference host under Wine, printing the listing.
# Usage: scripts/run-sample.sh [SAMPLE] [gts7-import options...]
#   scripts/run-sample.sh                          closed-traverse.txt as a listing
#   scripts/run-sample.sh resection.txt --format json
#   scripts/run-sample.sh berger.txt --device berger
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows

sample=closed-traverse.txt
case "${1:-}" in
    ""|-*) ;;
    *) sample=$1; shift ;;
esac

# build.sh runs scripts/setup.sh first, which installs what is missing.
mkdir -p "$build"
log=$build/run-sample-build.log
echo "run-sample: setting up and building (log: $log)" >&2
if ! "$root/scripts/build.sh" "$build" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "run-sample: the build failed; the whole log is $log" >&2
    exit 1
fi

. "$root/scripts/wine-env.sh"
trap wine_stop EXIT
# Prefix set-up notes go to standard error: standard output is the listing.
wine_start "$build" >&2

# Relative to samples/, so the listing names the file as given.
cd "$root/samples"
status=0
wine "$build/bin/gts7-import.exe" "$sample" "$@" || status=$?
exit $status
