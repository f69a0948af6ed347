# Sourced by the scripts that run Windows programs under Wine.
# Usage: wine_start <build-dir>; ...; wine_stop
#    or: wine_start_brief <build-dir>; wine program.exe ...
#
# The prefix lives in the build tree. A persistent wineserver is started
# detached from our output pipes: a server that inherits them keeps CTest
# waiting, and one that is started per program costs seconds each time.
# Each function returns non-zero when Wine cannot serve, whether or not
# its caller runs under set -e.

# The environment and the prefix of a build, made when it is missing.
wine_prefix() {
    wine_build=$(cd "$1" && pwd) || return
    export WINEDEBUG=-all
    export WINEPREFIX="$wine_build/wineprefix"
    # No Mono or Gecko installer prompts while the prefix is made.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine: creating prefix $WINEPREFIX"
        if ! wineboot -i </dev/null >/dev/null 2>&1 || ! wineserver -w ||
            [ ! -f "$WINEPREFIX/system.reg" ]; then
            echo "wine: could not create the prefix $WINEPREFIX" >&2
            return 1
        fi
    fi
}

wine_start() {
    wine_prefix "$1" || return
    setsid wineserver -p </dev/null >/dev/null 2>&1 &
    # Let the server come up before the first program needs it.
    if ! wine cmd /c exit </dev/null >/dev/null 2>&1; then
        echo "wine: no program runs in the prefix $WINEPREFIX" >&2
        return 1
    fi
}

wine_stop() {
    wineserver -k >/dev/null 2>&1 || true
}

# For one program: a server that is listening when this returns and ends by
# itself ten seconds after the last program, so the run waits neither for a
# warm-up nor for a shutdown, and a run soon after finds it still there
# (wineserver then exits 2, and the server already running serves).
wine_start_brief() {
    wine_prefix "$1" || return
    setsid wineserver -p10 </dev/null >/dev/null 2>&1 || [ $? -eq 2 ]
}
