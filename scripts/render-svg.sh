#!/bin/sh
# Renders an SVG plan (an A4 landscape page) to PNG with headless
# Chromium, at SCALE times 96 pixels to the inch (default 1: 1123 x 794).
# Usage: scripts/render-svg.sh SVG PNG [SCALE]
set -eu
svg=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
png=$2
scale=${3:-1}
if ! command -v chromium >/dev/null 2>&1; then
    echo "render-svg: chromium is missing: scripts/setup.sh test installs it" >&2
    exit 1
fi
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
# A fresh profile and nothing in the background: the browser only draws.
# Root needs --no-sandbox.
chromium --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
    --disable-sync --no-first-run --user-data-dir="$profile" --hide-scrollbars \
    --force-device-scale-factor="$scale" --window-size=1123,794 --screenshot="$png" "file://$svg" \
    >"$profile/log" 2>&1 || { cat "$profile/log" >&2; exit 1; }
[ -s "$png" ] || { cat "$profile/log" >&2; echo "render-svg: no picture written" >&2; exit 1; }
