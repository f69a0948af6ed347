#!/bin/sh
# Redraws the sequence diagrams of docs/host-integration.md from traces of
# the reference host: builds, then runs scripts/host-diagrams.py under the
# build's Wine prefix. Review the diff before committing; the test
# host_integration_diagrams fails while the guide and the traces differ.
# Usage: scripts/host-diagrams.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows

"$root/scripts/setup.sh" test
"$root/scripts/build.sh" "$build"

. "$root/scripts/wine-env.sh"
trap wine_stop EXIT
wine_start "$build" >&2
python3 "$root/scripts/host-diagrams.py" --build "$build"
