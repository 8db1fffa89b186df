#!/bin/sh
# Runs the fuzz tool of the build under Wine in the build's private prefix. Without arguments:
# the full run, 1,000,000 cases for every parser (see the README); any arguments go to the tool
# (for example --targets pjl_reply --cases 50000 --seed 7 --jobs 4, or --list).
set -e
cd "$(dirname "$0")/.."
root=$PWD
[ -x build/bin/novx_fuzz.exe ] || tools/build.sh
export NOVX_WINEPREFIX="$root/build/wineprefix" NOVX_SOURCE_DIR="$root"
tests/wine/start.sh >/dev/null
rc=0
(cd build && ../tests/wine/run.sh bin/novx_fuzz.exe "$@") || rc=$?
tests/wine/stop.sh >/dev/null 2>&1 || true
exit $rc
