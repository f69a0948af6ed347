#!/bin/sh
# Writes THIRD-PARTY-NOTICES.txt to standard output: the licences of the
# libraries that gts7import.dll and gts7-import.exe contain, as the Debian
# packages the build takes them from install them
# (/usr/share/doc/PACKAGE/copyright). Where a file covers much more than
# what the binaries hold, only the parts that apply are taken, each named.
# Usage: scripts/third-party-notices.sh >THIRD-PARTY-NOTICES.txt
#
# scripts/package.sh puts the result in the zip. Each section names its
# Debian packages on a line "Debian package: NAME VERSION", which
# tests/release/third-party-notices.py reads to check that every library
# whose code the binaries hold has a notice, and nothing else. The text
# depends on nothing but the installed packages, so the package stays
# reproducible.
set -eu
export LC_ALL=C

fail() {
    echo "third-party-notices: $*" >&2
    exit 1
}

rule() {
    echo "========================================================================"
}

# The heading of a section: its title, how the binaries hold the library,
# and each package with its installed version. When the notice covers
# only some files of its packages, ONLY names them.
heading() {
    title=$1
    how=$2
    shift 2
    echo
    rule
    echo "$title"
    echo "  $how"
    for package in "$@"; do
        version=$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null) ||
            fail "the package $package is not installed: run scripts/setup.sh"
        echo "  Debian package: $package $version"
    done
    [ -z "${only:-}" ] || echo "  Of these packages only: $only"
    rule
    echo
}

copyright_of() {
    file=/usr/share/doc/$1/copyright
    [ -f "$file" ] || fail "$file is missing"
    echo "$file"
}

# The whole copyright file of a package.
whole() {
    file=$(copyright_of "$1")
    echo "[$file]"
    echo
    cat "$file"
}

# The paragraphs of a machine-readable copyright file whose first line is
# one of the given lines.
paragraphs() {
    file=$(copyright_of "$1")
    shift
    echo "[$file, the paragraphs that begin with: $(printf '"%s" ' "$@" | sed 's/ $//')]"
    echo
    text=$(awk -v wanted="$(printf '%s\n' "$@")" '
        BEGIN { n = split(wanted, lines, "\n"); for (i = 1; i <= n; i++) first[lines[i]] = 1 }
        /^$/ { if (keep) print ""; keep = 0; start = 1; next }
        start || NR == 1 { keep = ($0 in first); start = 0 }
        keep { print }
    ' "$file")
    for line in "$@"; do
        printf '%s\n' "$text" | grep -qxF "$line" || fail "$file has no paragraph that begins with: $line"
    done
    printf '%s\n' "$text"
}

# The lines of a package's copyright file from the one that is FIRST up to
# the one before the line that is NEXT.
lines_between() {
    file=$(copyright_of "$1")
    first=$2
    next=$3
    echo "[$file, from \"$first\" up to \"$next\"]"
    echo
    grep -qxF "$first" "$file" || fail "$file has no line: $first"
    grep -qxF "$next" "$file" || fail "$file has no line: $next"
    awk -v first="$first" -v next_="$next" '
        $0 == first { keep = 1 }
        keep && $0 == next_ { exit }
        keep { print }
    ' "$file"
}

cat <<'EOF'
Third-party software in gts7import.dll and gts7-import.exe
==========================================================

The two programs contain code of the libraries below: the C and C++
runtime libraries of the MinGW-w64 compiler, linked in statically so that
the programs need nothing but Windows, and libraries whose code is
compiled in from their headers. Each notice is the licence text that the
Debian package the build took the library from installs, unchanged; the
bracketed line before each text names the file and which parts of it are
taken.

  1. MinGW-w64 runtime and winpthreads     linked statically
  2. libstdc++ and libgcc (GCC runtime)    linked statically
  3. Boost                                 header-only
  4. CLI11                                 header-only
EOF

heading "1. MinGW-w64 runtime and winpthreads" \
    "linked statically: the C runtime start-up and support code, the import
  libraries of the Windows DLLs, and the POSIX threads library" \
    mingw-w64-x86-64-dev
whole mingw-w64-x86-64-dev

# The GCC packages' copyright file describes every language and library
# of GCC; the binaries hold libstdc++ and libgcc only. Those are under the
# GPL version 3 with the GCC Runtime Library Exception, whose text the
# file includes and whose GPL it names in /usr/share/common-licenses.
# Others of the packages' libraries have other terms (libquadmath), so
# this notice covers these files only.
only="libstdc++.a libgcc.a libgcc_eh.a crtbegin.o crtend.o" heading \
    "2. libstdc++ and libgcc, the GCC runtime libraries" \
    "linked statically: the C++ standard library (libstdc++), and the
  compiler's support and unwinding code (libgcc, libgcc_eh, crtbegin.o,
  crtend.o)" \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
lines_between g++-mingw-w64-x86-64-posix "COPYRIGHT STATEMENTS AND LICENSING TERMS" \
    "The libbacktrace library is licensed under the following terms:"
lines_between g++-mingw-w64-x86-64-posix "GCC RUNTIME LIBRARY EXCEPTION" "libquadmath/*.[hc]:"
gpl=/usr/share/common-licenses/GPL-3
[ -f "$gpl" ] || fail "$gpl is missing"
echo "[$gpl, which the file above names]"
echo
cat "$gpl"

# Boost's copyright file lists the holders of every file of every Boost
# library (two megabytes); the binaries hold a few header-only libraries,
# all under the Boost Software License. Its package is named by its
# version.
boost=$(dpkg-query -S /usr/include/boost/version.hpp 2>/dev/null | sed -n '1s/[:,].*//p')
[ -n "$boost" ] || fail "no package holds /usr/include/boost: run scripts/setup.sh"
heading "3. Boost" \
    "header-only: function, bind, optional, lexical_cast and the string
  algorithms, for the plug-in's record reader" \
    "$boost"
paragraphs "$boost" "Files: *" "License: BSL-1.0"

heading "4. CLI11" "header-only: the command line of gts7-import.exe" libcli11-dev
whole libcli11-dev
