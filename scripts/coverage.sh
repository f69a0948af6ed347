#!/bin/sh
# Line and branch coverage of the module by the native test programs, from
# the counts that the clang build configured with GTS7_COVERAGE wrote while
# CTest ran them (scripts/test-native.sh sets LLVM_PROFILE_FILE to
# <build>/coverage/profiles/). A figure reported, not a gate: it never fails
# the test command for a low number.
# Usage: scripts/coverage.sh [build]   (default build/native-clang)
#
# The module's figure covers sdk/, gts7/ and plugin/. text/ is shown on a
# line of its own: in the DLL it is nothing but the system's string
# functions, and natively it is the stand-in for them and the UTF-8 codec
# of the POSIX platform layer and the host. The *Windows.cpp files are
# compiled only by the Windows build, which runs under Wine, where nothing
# counts: they are left out and named.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/native-clang}
coverage=$build/coverage

llvm-profdata-14 merge -sparse "$coverage"/profiles/*.profraw -o "$coverage/tests.profdata"

# Every program the build made carries its coverage map; those that did not
# run add nothing but their lines.
objects=""
for program in "$build"/bin/*; do
    if [ -z "$objects" ]; then
        objects=$program
    else
        objects="$objects -object $program"
    fi
done
# Headers are compiled through the layers' include roots in the build tree
# (cmake/Layers.cmake), so their lines are filed under those paths.
sources=""
for area in sdk gts7 plugin text; do
    sources="$sources $root/$area $build/include-roots/$area/$area"
done
# llvm-cov warns of functions that have a coverage map and no counts at all
# (GoogleTest's own, which a program links and never calls); none of them
# is the module's. The warnings are kept beside the report.
llvm-cov-14 report $objects -instr-profile="$coverage/tests.profdata" $sources \
    >"$coverage/report.txt" 2>"$coverage/warnings.txt"
llvm-cov-14 show $objects -instr-profile="$coverage/tests.profdata" -show-branches=count $sources \
    >"$coverage/lines.txt" 2>>"$coverage/warnings.txt"

# Columns of a file's row: 8 lines, 9 missed lines, 11 branches, 12 missed
# branches. A header's path is the include root's; the area is the folder
# after it.
awk -v root="$root/" '
function percent(missed, all) { return all ? sprintf("%5.1f %%", 100 * (all - missed) / all) : "    -  " }
function row(name, l, ml, b, mb) {
    printf "coverage: %-22s lines %5d of %5d %s   branches %4d of %4d %s\n",
        name, l - ml, l, percent(ml, l), b - mb, b, percent(mb, b)
}
$1 ~ /\.(cpp|h)$/ {
    file = $1
    sub(/^.*include-roots\/[a-z0-9]+\//, "", file)
    sub("^" root, "", file)
    area = file
    sub(/\/.*/, "", area)
    lines[area] += $8; missedLines[area] += $9; branches[area] += $11; missedBranches[area] += $12
}
END {
    print "coverage: the native test programs, clang source-based coverage (a figure, not a gate)"
    split("sdk gts7 plugin", module, " ")
    for (i = 1; i <= 3; ++i) {
        a = module[i]
        row(a "/", lines[a], missedLines[a], branches[a], missedBranches[a])
        l += lines[a]; ml += missedLines[a]; b += branches[a]; mb += missedBranches[a]
    }
    row("module (goal 95 %, 90 %)", l, ml, b, mb)
    row("text/, on its own", lines["text"], missedLines["text"], branches["text"], missedBranches["text"])
}' "$coverage/report.txt"

left=$(cd "$root" && ls sdk/*Windows.cpp gts7/*Windows.cpp plugin/*Windows.cpp text/*Windows.cpp 2>/dev/null | tr '\n' ' ')
echo "coverage: left out, compiled only by the Windows build (run under Wine): $left"
echo "coverage: per file in $coverage/report.txt, line by line in $coverage/lines.txt"
