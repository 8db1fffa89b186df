#!/bin/sh
# Runs the fuzz tool of the build under Wine, in a prefix of its own (build/fuzz-prefix, made
# afresh whenever the DLLs are newer than it, so its installed driver is the build's). Without
# arguments: the full run, 1,000,000 cases for every parser (see docs/fuzzing.md); any arguments go
# to the tool (for example --targets pjl_reply --cases 50000 --seed 7 --jobs 4, or --list).
set -e
cd "$(dirname "$0")/.."
root=$PWD
[ -x build/bin/novx_fuzz.exe ] || tools/build.sh
prefix="$root/build/fuzz-prefix"
if [ -d "$prefix" ] && [ "build/bin/novxui.dll" -nt "$prefix/.made" ]; then
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
fi
export NOVX_WINEPREFIX="$prefix" NOVX_SOURCE_DIR="$root"
tests/wine/start.sh >/dev/null
[ -f "$prefix/.made" ] || touch "$prefix/.made"
rc=0
(cd build && ../tests/wine/run.sh bin/novx_fuzz.exe "$@") || rc=$?
tests/wine/stop.sh >/dev/null 2>&1 || true
exit $rc
