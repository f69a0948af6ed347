#!/bin/sh
# What the shipped files need on a user's machine: Windows itself and
# nothing else, so copying the DLL is the whole installation. Each file
# may import only system DLLs (a MinGW runtime DLL here means a link
# without -static), and the plug-in exports CreatePlugin alone. A file
# that objdump cannot read, or that imports nothing at all, fails: a
# damaged file must not pass for one without foreign imports.
# Usage: pe-dependencies.sh PLUGIN-DLL PROGRAM-EXE
set -eu
objdump=x86_64-w64-mingw32-objdump
plugin=$1
status=0

# DLLs every Windows since 7 has in its system folder.
system='^(kernel32|user32|advapi32|shell32|ole32|oleaut32|msvcrt|version|ws2_32|gdi32|comdlg32|shlwapi)\.dll$'

for file in "$@"; do
    name=$(basename "$file")
    if ! headers=$("$objdump" -p "$file" 2>&1); then
        echo "WRONG: objdump cannot read $name: $headers"
        status=1
        continue
    fi
    imports=$(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p')
    if [ -z "$imports" ]; then
        echo "WRONG: $name imports no DLL at all, which no Windows program does"
        status=1
    fi
    for dll in $imports; do
        if echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system"; then
            echo "$name imports $dll"
        else
            echo "WRONG: $name imports $dll, which is no Windows system DLL"
            status=1
        fi
    done

    # The export table's names: the lines after "[Ordinal/Name Pointer] Table".
    [ "$file" = "$plugin" ] || continue
    exports=$(printf '%s\n' "$headers" |
        sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[[[:space:]]*[0-9]*\] //p')
    if [ "$exports" = CreatePlugin ]; then
        echo "$name exports CreatePlugin alone"
    else
        echo "WRONG: $name exports:" $exports "(expected CreatePlugin alone)"
        status=1
    fi
done
exit $status
