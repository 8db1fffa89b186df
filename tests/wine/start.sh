#!/bin/sh
# Creates the private Wine prefix on first use and keeps one wineserver alive for the run,
# so that each test program does not pay Wine's start-up again. stop.sh ends it.
# Wine's background processes must not hold ctest's output pipes: all their output goes
# to a log file in the prefix.
set -e
: "${NOVX_WINEPREFIX:?NOVX_WINEPREFIX must name the test prefix}"
export WINEPREFIX="$NOVX_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
log="$WINEPREFIX/start.log"
# An already running server of this prefix (a previous run not stopped) is fine.
/usr/lib/wine/wineserver -p </dev/null >>"$log" 2>&1 || true
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  /usr/lib/wine/wine64 wineboot -i </dev/null >>"$log" 2>&1
fi
/usr/lib/wine/wine64 cmd /c exit 0 </dev/null >>"$log" 2>&1
echo "wine prefix ready: $WINEPREFIX"
