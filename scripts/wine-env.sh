# Sourced by the scripts that run Windows programs under Wine.
# Usage: wine_start <build-dir>; ...; wine_stop
#    or: wine_start_brief <build-dir>; wine program.exe ...
#
# The prefix lives in the build tree. A persistent wineserver is started
# detached from our output pipes: a server that inherits them keeps CTest
# waiting, and one that is started per program costs seconds each time.

# The environment and the prefix of a build, made when it is missing.
wine_prefix() {
    export WINEDEBUG=-all
    export WINEPREFIX="$(cd "$1" && pwd)/wineprefix"
    # No Mono or Gecko installer prompts while the prefix is made.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine: creating prefix $WINEPREFIX"
        wineboot -i </dev/null >/dev/null 2>&1 || true
        wineserver -w
    fi
}

wine_start() {
    wine_prefix "$1"
    setsid wineserver -p </dev/null >/dev/null 2>&1 &
    # Let the server come up before the first program needs it.
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

wine_stop() {
    wineserver -k >/dev/null 2>&1 || true
}

# For one program: a server that is listening when this returns and ends by
# itself ten seconds after the last program, so the run waits neither for a
# warm-up nor for a shutdown, and a run soon after finds it still there.
wine_start_brief() {
    wine_prefix "$1"
    setsid wineserver -p10 </dev/null >/dev/null 2>&1 || true
}
