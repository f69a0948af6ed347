#!/bin/sh
# scripts/run-sample.sh hands gts7-import the arguments as they are, after
# its own three: the samples folder, the default sample, and a settings
# file of the run's own, made afresh for every run and gone afterwards (so
# a --device choice does not change later runs). gts7-import's side of
# these options is tested in host_unit_tests and host_program_tests.
# GTS7_SAMPLE_DRY_RUN=1 prints the arguments instead of building and running.
# Usage: run-sample-args.sh <checkout>
set -eu
root=$1
script=$root/scripts/run-sample.sh

failed=0
actual=$(GTS7_SAMPLE_DRY_RUN=1 sh "$script" "with space/мой файл.txt" --settings s.ini --plugin=../x.dll "" |
    sed 's|^/.*/settings.ini$|FRESH|')
expected=$(printf '%s\n' --samples "$root/samples" --default-file closed-traverse.txt --settings FRESH \
    "with space/мой файл.txt" --settings s.ini --plugin=../x.dll "")
if [ "$actual" != "$expected" ]; then
    echo "FAILED: the arguments after the script's own, as given"
    printf '%s\n' "$actual" | sed 's/^/    /'
    failed=1
fi

first=$(GTS7_SAMPLE_DRY_RUN=1 sh "$script" | sed -n 6p)
second=$(GTS7_SAMPLE_DRY_RUN=1 sh "$script" | sed -n 6p)
case $first in
    */settings.ini) ;;
    *) echo "FAILED: no settings file of the run's own ($first)"; failed=1 ;;
esac
if [ "$first" = "$second" ] || [ -e "$(dirname "$first")" ]; then
    echo "FAILED: each run needs a settings file of its own, gone afterwards ($first, $second)"
    failed=1
fi
exit $failed
