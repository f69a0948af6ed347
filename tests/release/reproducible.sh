#!/bin/sh
# The DLL as scripts/package.sh ships it, built twice: from the checkout,
# and from a copy of it in another folder into another build folder. Both
# must give the same bytes, for the stripped DLL and for its debug file,
# and the shipped code must be the code the tests ran: the tested DLL,
# stripped, equals the shipped one without its debug link.
# Usage: reproducible.sh SOURCE WORK TESTED-DLL
set -eu
source=$(cd "$1" && pwd)
work=$2
tested=$3
objcopy=x86_64-w64-mingw32-objcopy

mkdir -p "$work"
work=$(cd "$work" && pwd)
# What a build without tests and benchmarks configures. Times are kept,
# so a build folder left by an earlier run rebuilds only what changed.
rm -rf "$work/copy"
mkdir -p "$work/copy"
for item in CMakeLists.txt cmake sdk text gts7 plugin resources hostkit host; do
    cp -pR "$source/$item" "$work/copy/"
done

status=0
"$source/scripts/build-release.sh" "$source" "$work/one" "$work/shipped-one" >"$work/one.log" 2>&1 &
first=$!
"$source/scripts/build-release.sh" "$work/copy" "$work/elsewhere/two" "$work/shipped-two" >"$work/two.log" 2>&1 &
second=$!
wait $first || { echo "the build from $source failed:"; tail -n 30 "$work/one.log"; status=1; }
wait $second || { echo "the build from $work/copy failed:"; tail -n 30 "$work/two.log"; status=1; }
[ $status -eq 0 ] || exit $status

# On a difference, where it lies: the first bytes that differ and the
# section tables side by side.
same() {
    if cmp -s "$1" "$2"; then
        echo "same bytes: $3"
        return 0
    fi
    echo "DIFFERENT: $3"
    cmp -l "$1" "$2" | head -n 5
    x86_64-w64-mingw32-objdump -h "$1" >"$work/sections-a.txt" 2>&1 || true
    x86_64-w64-mingw32-objdump -h "$2" >"$work/sections-b.txt" 2>&1 || true
    diff "$work/sections-a.txt" "$work/sections-b.txt" | grep -v 'file format' | head -n 20
    return 1
}

same "$work/shipped-one/gts7import.dll" "$work/shipped-two/gts7import.dll" \
    "gts7import.dll built in two folders" || status=1
same "$work/shipped-one/gts7import.dll.debug" "$work/shipped-two/gts7import.dll.debug" \
    "gts7import.dll.debug built in two folders" || status=1

# The linker leaves out the link time (the PE header's and the export
# directory's time stamps read 0): two builds in the same second would
# not show it.
times=$(TZ=UTC x86_64-w64-mingw32-objdump -p "$tested" | sed -n 's/^Time\/Date\( stamp\)\{0,1\}[[:space:]]*//p' | tr '\n' ' ')
if [ "$times" = "Thu Jan  1 00:00:00 1970 0 " ]; then
    echo "no link time in the tested DLL"
else
    echo "WRONG: the tested DLL carries a link time: $times"
    status=1
fi

# The tested DLL has no -g; stripped, nothing of that remains. objcopy
# writes the time of the copy into the PE header unless told a time: 0,
# as the linker leaves it.
SOURCE_DATE_EPOCH=0 "$objcopy" --strip-all "$tested" "$work/tested-stripped.dll"
SOURCE_DATE_EPOCH=0 "$objcopy" --remove-section=.gnu_debuglink "$work/shipped-one/gts7import.dll" \
    "$work/shipped-unlinked.dll"
same "$work/tested-stripped.dll" "$work/shipped-unlinked.dll" \
    "the tested DLL and the shipped one, both without symbols and debug link" || status=1

# A debugger finds the debug file by the name in the link, beside the DLL.
"$objcopy" --dump-section .gnu_debuglink="$work/debuglink.bin" "$work/shipped-one/gts7import.dll" "$work/scratch.dll"
link=$(head -c 20 "$work/debuglink.bin")
if [ "$link" = gts7import.dll.debug ]; then
    echo "the debug link names gts7import.dll.debug"
else
    echo "WRONG: the debug link names '$link', not gts7import.dll.debug"
    status=1
fi
exit $status
