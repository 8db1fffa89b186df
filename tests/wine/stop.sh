#!/bin/sh
# Stops the wineserver of the test prefix (and every Wine process in it).
: "${NOVX_WINEPREFIX:?NOVX_WINEPREFIX must name the test prefix}"
WINEPREFIX="$NOVX_WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null
WINEPREFIX="$NOVX_WINEPREFIX" /usr/lib/wine/wineserver -w 2>/dev/null
exit 0
