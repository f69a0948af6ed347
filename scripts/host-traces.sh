#!/bin/sh
# Rewrites everything that shows gts7-import --trace, from the reference
# host as it is built now: the sequence diagrams of
# docs/host-integration.md (scripts/host-diagrams.sh, which builds first)
# and the trace goldens of tests/host/golden (the golden tests of
# host_program_tests with GTS7_UPDATE_GOLDEN=1, trace cases only). Review
# the diff before committing: a change of the calls' text form shows in
# every trace, a change of what the host and the plug-in say to each
# other as a change of calls.
# Usage: scripts/host-traces.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows

"$root/scripts/host-diagrams.sh"

. "$root/scripts/wine-env.sh"
trap wine_stop EXIT
wine_start "$build" >&2
GTS7_UPDATE_GOLDEN=1 wine "$build/bin/host_program_tests.exe" --gtest_filter='*_trace'
