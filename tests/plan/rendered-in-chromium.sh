#!/bin/sh
# Renders SVG with the browser as it is installed for users, to PNG, and
# checks the picture: the A4 page at 96 pixels to the inch, not blank.
# Usage: rendered-in-chromium.sh SVG PNG
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
svg=$1
png=$2
# A missing browser fails the test: it is part of the test set-up.
"$root/scripts/render-svg.sh" "$svg" "$png" 1
python3 "$here/check-png.py" "$png" 1123 794
