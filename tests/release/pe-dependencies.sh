#!/bin/sh
# What the shipped files need on a user's machine: Windows itself and
# nothing else, so copying the DLL is the whole installation. Each file
# may import only system DLLs (a MinGW runtime DLL here means a link
# without -static), and the plug-in exports CreatePlugin alone.
# Usage: pe-dependencies.sh PLUGIN-DLL PROGRAM-EXE
set -eu
objdump=x86_64-w64-mingw32-objdump
status=0

# DLLs every Windows since 7 has in its system folder.
system='^(kernel32|user32|advapi32|shell32|ole32|oleaut32|msvcrt|version|ws2_32|gdi32|comdlg32|shlwapi)\.dll$'

for file in "$@"; do
    imports=$("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
    for dll in $imports; do
        if echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system"; then
            echo "$(basename "$file") imports $dll"
        else
            echo "WRONG: $(basename "$file") imports $dll, which is no Windows system DLL"
            status=1
        fi
    done
done

# The export table's names: the lines after "[Ordinal/Name Pointer] Table".
plugin=$1
exports=$("$objdump" -p "$plugin" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[[[:space:]]*[0-9]*\] //p')
if [ "$exports" = CreatePlugin ]; then
    echo "$(basename "$plugin") exports CreatePlugin alone"
else
    echo "WRONG: $(basename "$plugin") exports:" $exports "(expected CreatePlugin alone)"
    status=1
fi
exit $status
