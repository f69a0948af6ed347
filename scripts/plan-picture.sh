#!/bin/sh
# Redraws the plans shown in the README, docs/closed-traverse-plan.png,
# docs/gross-open-traverse-plan.png and docs/blunder-plan.png: builds, lets
# gts7-import.exe draw the samples and tests/host/fixtures/blunders.txt
# under Wine, and renders each SVG with headless Chromium at twice 96
# pixels to the inch.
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
# Each book with the picture it gives, as "folder book picture"; a
# settings file of its own, so that a device type chosen earlier does not
# change the picture.
for plan in "samples closed-traverse closed-traverse" "samples gross-open-traverse gross-open-traverse" \
    "tests/host/fixtures blunders blunder"; do
    set -- $plan
    cd "$root/$1"
    wine "$build/bin/gts7-import.exe" "$2.txt" --settings "$(winepath -w "$work/settings.ini")" \
        --plan "$(winepath -w "$work/$2.svg")" >/dev/null
    "$root/scripts/render-svg.sh" "$work/$2.svg" "$root/docs/$3-plan.png" 2
    echo "plan-picture: wrote docs/$3-plan.png"
done
