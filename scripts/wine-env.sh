# Sourced by the scripts that run Windows programs under Wine.
# Usage: wine_start <build-dir>; ...; wine_stop
#
# The prefix lives in the build tree. A persistent wineserver is started
# detached from our output pipes: a server that inherits them keeps CTest
# waiting, and one that is started per program costs seconds each time.

wine_start() {
    export WINEDEBUG=-all
    export WINEPREFIX="$(cd "$1" && pwd)/wineprefix"
    # No Mono or Gecko installer prompts while the prefix is made.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine: creating prefix $WINEPREFIX"
        wineboot -i </dev/null >/dev/null 2>&1 || true
        wineserver -w
    fi
    setsid wineserver -p </dev/null >/dev/null 2>&1 &
    # Let the server come up before the first program needs it.
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

wine_stop() {
    wineserver -k >/dev/null 2>&1 || true
}
