#!/bin/sh
# Redraws the plans shown in the README, docs/closed-traverse-plan.png and
# docs/gross-open-traverse-plan.png: builds, lets gts7-import.exe draw the
# samples under Wine, and renders each SVG with headless Chromium at twice
# 96 pixels to the inch.
# Usage: scripts/plan-picture.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows

"$root/scripts/setup.sh" test
"$root/scripts/build.sh" "$build"

work=$(mktemp -d)
. "$root/scripts/wine-env.sh"
trap 'wine_stop; rm -rf "$work"' EXIT
wine_start "$build" >&2
# A settings file of its own, so that a device type chosen earlier does
# not change the picture.
cd "$root/samples"
for sample in closed-traverse gross-open-traverse; do
    wine "$build/bin/gts7-import.exe" "$sample.txt" --settings "$(winepath -w "$work/settings.ini")" \
        --plan "$(winepath -w "$work/$sample.svg")" >/dev/null
    "$root/scripts/render-svg.sh" "$work/$sample.svg" "$root/docs/$sample-plan.png" 2
    echo "plan-picture: wrote docs/$sample-plan.png"
done
