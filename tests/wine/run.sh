#!/bin/sh
# Runs one Windows program under Wine in the build's private prefix (see start.sh).
: "${NOVX_WINEPREFIX:?NOVX_WINEPREFIX must name the test prefix}"
export WINEPREFIX="$NOVX_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
exec /usr/lib/wine/wine64 "$@"
