#!/bin/sh
# The test command's exit status. scripts/test.sh runs from a copy of the
# scripts whose tools are stubs: cmake, ctest, Wine and valgrind on PATH,
# and the set-up, coverage and fuzzing scripts themselves. One row per
# step: with that step alone failing, the command must fail and say which
# lane failed; with nothing failing, it must pass, and every step of the
# table must have run (a row whose step never runs would pass on a failure
# of another kind). Builds nothing; takes seconds.
# Usage: tests/scripts/test-command.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each stub notes its call as one line, "name arguments...", and fails with
# exit 3 when that line matches the shell pattern STUB_FAIL. cmake makes
# the build folder it is given, as the real one does, and wineboot the
# prefix. The stub starts no other program: the rows run at once, and on
# a busy machine every process is dear.
mkdir -p "$work/stubs"
cat >"$work/stubs/stub" <<'STUB'
#!/bin/sh
name=${0##*/}
call=$name
[ $# -eq 0 ] || call="$call $*"
printf '%s\n' "$call" >>"$STUB_LOG"
if [ -n "$STUB_FAIL" ]; then
    case $call in
        $STUB_FAIL)
            printf 'FAILED %s\n' "$call" >>"$STUB_LOG"
            exit 3
            ;;
    esac
fi
case $name in
    cmake)
        while [ $# -gt 1 ]; do
            [ "$1" != -B ] || mkdir -p "$2"
            shift
        done
        ;;
    wineboot) mkdir -p "$WINEPREFIX" && : >"$WINEPREFIX/system.reg" ;;
esac
exit 0
STUB
chmod +x "$work/stubs/stub"
for tool in cmake ctest wine wineserver wineboot valgrind; do
    ln -s stub "$work/stubs/$tool"
done

# A checkout of the scripts the test command reaches: the real ones, but
# for the scripts that would run real tools of their own, which are stubs.
# Each row runs in a copy of it.
checkout=$work/checkout
mkdir -p "$checkout/scripts" "$checkout/tests/scripts"
for script in test.sh test-native.sh test-valgrind.sh build.sh wine-env.sh; do
    cp "$root/scripts/$script" "$checkout/scripts/"
done
for script in scripts/setup.sh scripts/coverage.sh scripts/fuzz.sh tests/scripts/test-command.sh; do
    cp "$work/stubs/stub" "$checkout/$script"
done

# The steps: a shell pattern of the stubbed call that fails, the lane the
# failure must be reported in ("-" for a step before the lanes), and what
# the step is.
cat >"$work/steps" <<'STEPS'
test-command.sh|-|this check, the first step
setup.sh test|-|the set-up
setup.sh|Windows|the build's set-up in scripts/build.sh
cmake -S * -B */build/windows *|Windows|configuring the Windows build
cmake --build */build/windows *|Windows|the Windows build
wineboot *|Windows|making the Wine prefix
wine cmd *|Windows|starting Wine
ctest --test-dir */build/windows *|Windows|the Windows tests under Wine
cmake -S * -B */build/native-valgrind *|Windows|configuring the valgrind build
cmake --build */build/native-valgrind *|Windows|the valgrind build
ctest --test-dir */build/native-valgrind *|Windows|the tests under valgrind
cmake -S * -B */build/native-gcc *|native|configuring the g++ sanitizer build
cmake --build */build/native-gcc *|native|the g++ sanitizer build
ctest --test-dir */build/native-gcc *|native|the g++ sanitizer tests
cmake -S * -B */build/native-clang *|native|configuring the clang sanitizer build
cmake --build */build/native-clang *|native|the clang sanitizer build
ctest --test-dir */build/native-clang *|native|the clang sanitizer tests
coverage.sh *|native|the coverage report
cmake -S * -B */build/native-tsan *|native|configuring the ThreadSanitizer build
cmake --build */build/native-tsan *|native|the ThreadSanitizer build
ctest --test-dir */build/native-tsan *|native|the thread tests under ThreadSanitizer
fuzz.sh *|native|fuzzing
STEPS

# Runs a copy in folder $1 with the calls that match $2 failing; leaves
# its output in $1/output, its exit status in $1/status and the calls in
# $1/calls.
run() {
    cp -R "$checkout" "$1"
    status=0
    PATH="$work/stubs:$PATH" STUB_LOG="$1/calls" STUB_FAIL=$2 \
        "$1/scripts/test.sh" >"$1/output" 2>&1 </dev/null || status=$?
    echo "$status" >"$1/status"
}

# Every row at once, each in a checkout of its own.
run "$work/all-pass" "" &
number=0
while IFS='|' read -r pattern lane what; do
    number=$((number + 1))
    run "$work/row-$number" "$pattern" &
done <"$work/steps"
wait

failed=0
fail() {
    echo "test-command: FAILED: $1" >&2
    failed=1
}
# Whether a call noted in the file $2 matches the pattern $1.
called() {
    while IFS= read -r call; do
        case $call in
            $1) return 0 ;;
        esac
    done <"$2"
    return 1
}

# With nothing failing: exit 0, and the last words of a whole run.
passed=$work/all-pass
if [ "$(cat "$passed/status")" -ne 0 ] || [ "$(tail -n 1 "$passed/output")" != "test: every test passed" ]; then
    fail "with nothing failing, the test command exits $(cat "$passed/status"); its output:"
    sed 's/^/    /' "$passed/output" >&2
fi

# Every build whose tests run requires all of them; the ThreadSanitizer
# build, which leaves the benchmarks out, does not.
for required in windows=ON native-gcc=ON native-clang=ON native-valgrind=ON native-tsan=OFF; do
    if ! called "cmake -S * -B */build/${required%=*} *-DGTS7_REQUIRE_ALL_TESTS=${required#*=}*" "$passed/calls"; then
        fail "build/${required%=*} is not configured with -DGTS7_REQUIRE_ALL_TESTS=${required#*=}"
    fi
done

number=0
while IFS='|' read -r pattern lane what; do
    number=$((number + 1))
    row=$work/row-$number
    status=$(cat "$row/status")
    if ! called "$pattern" "$passed/calls"; then
        fail "$what: no call matches '$pattern' when nothing fails"
    elif ! called "FAILED $pattern" "$row/calls"; then
        fail "$what: the stub never failed ('$pattern')"
    elif [ "$status" -eq 0 ] || grep -q '^test: every test passed$' "$row/output"; then
        fail "$what fails ('$pattern'), and the test command exits $status; its output ends:"
        tail -n 5 "$row/output" | sed 's/^/    /' >&2
    elif [ "$lane" != - ] && ! grep -q "^test: the $lane lane failed (exit " "$row/output"; then
        fail "$what fails, and the output does not say that the $lane lane failed; it ends:"
        tail -n 5 "$row/output" | sed 's/^/    /' >&2
    fi
done <"$work/steps"

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "test-command: each of $number steps failing alone fails the test command, which passes when none fails"
