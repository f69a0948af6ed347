#!/bin/sh
# scripts/run-sample.sh hands gts7-import paths resolved against the folder
# it was called from, finds bundled samples by their bare name, and gives
# every run a settings file of its own unless one is named (so a --device
# choice does not change later runs). GTS7_SAMPLE_DRY_RUN=1 prints the
# arguments instead of building and running.
# Usage: run-sample-args.sh <checkout>
set -eu
script=$1/scripts/run-sample.sh
caller=$(mktemp -d)
trap 'rm -rf "$caller"' EXIT
cd "$caller"
mkdir "with space"
: >"with space/мой файл.txt"
: >berger.txt # a file of the caller's folder wins over the sample

failed=0
expect() {
    name=$1
    shift
    if [ "$actual" != "$(printf '%s\n' "$@")" ]; then
        echo "FAILED: $name"
        echo "  got:"
        printf '%s\n' "$actual" | sed 's/^/    /'
        failed=1
    fi
}

actual=$(GTS7_SAMPLE_DRY_RUN=1 sh "$script" --device berger | sed 's|^/.*/settings.ini$|FRESH|')
expect "no book: the default sample, a fresh settings file" closed-traverse.txt --device berger --settings FRESH

actual=$(GTS7_SAMPLE_DRY_RUN=1 sh "$script" resection.txt "with space/мой файл.txt" berger.txt absent.txt \
    --plan plan.svg --settings s.ini --plugin=../x.dll -f json)
expect "paths from the caller's folder, samples by name, the settings named" \
    resection.txt "$caller/with space/мой файл.txt" "$caller/berger.txt" "$caller/absent.txt" \
    --plan "$caller/plan.svg" --settings "$caller/s.ini" "--plugin=$caller/../x.dll" -f json

first=$(GTS7_SAMPLE_DRY_RUN=1 sh "$script" | tail -n 1)
second=$(GTS7_SAMPLE_DRY_RUN=1 sh "$script" | tail -n 1)
if [ "$first" = "$second" ] || [ -e "$(dirname "$first")" ]; then
    echo "FAILED: each run needs a settings file of its own, gone afterwards ($first, $second)"
    failed=1
fi
exit $failed
