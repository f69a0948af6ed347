#!/bin/sh
# Redraws docs/closed-traverse-plan.png, the plan shown in the README:
# builds, lets gts7-import.exe draw samples/closed-traverse.txt under Wine,
# and renders the SVG with headless Chromium at twice 96 pixels to the inch.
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
wine "$build/bin/gts7-import.exe" closed-traverse.txt --settings "$(winepath -w "$work/settings.ini")" \
    --plan "$(winepath -w "$work/plan.svg")" >/dev/null
"$root/scripts/render-svg.sh" "$work/plan.svg" "$root/docs/closed-traverse-plan.png" 2
echo "plan-picture: wrote docs/closed-traverse-plan.png"
