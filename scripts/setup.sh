#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
# Usage: scripts/setup.sh [test | look]
#   with "test", also what only the tests use: a browser with fonts to
#   render a plan, xmllint, Python's JSON Schema validator for the host's
#   JSON, GDAL's ogrinfo and Python's ezdxf to read the point files back,
#   and LLVM's llvm-profdata and llvm-cov for the coverage figures.
#   Python itself is the build's: the package checks its notices with it.
#   With "look", only what scripts/look-at-dxf.sh draws a point file with:
#   LibreCAD, poppler's pdftoppm and matplotlib; no test needs them.
set -eu

packages="
cmake
make
g++
clang
lld
libclang-rt-14-dev
valgrind
g++-mingw-w64-x86-64-posix
mingw-w64-tools
wine
wine64
libboost-dev
googletest
libbenchmark-dev
nlohmann-json3-dev
libcli11-dev
zip
python3
"

if [ "${1:-}" = look ]; then
    packages="
librecad
poppler-utils
python3-matplotlib
"
elif [ "${1:-}" = test ]; then
    packages="$packages
chromium
fonts-dejavu-core
libxml2-utils
python3-jsonschema
gdal-bin
python3-ezdxf
llvm-14
"
fi

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing="$missing $package"
    fi
done

if [ -n "$missing" ]; then
    echo "setup: installing$missing"
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: these packages are missing and installing them needs root:$missing" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends $missing
fi
