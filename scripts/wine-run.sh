#!/bin/sh
# Runs one Windows program of a build under Wine with the build's prefix.
# Usage: scripts/wine-run.sh <build-dir> <program.exe> [arguments...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
. "$root/scripts/wine-env.sh"
trap wine_stop EXIT
wine_start "$build"
wine "$@"
