#!/bin/sh
# The main job: set-up, build, then install the fresh driver on a printer queue in a
# private Wine prefix and drive it as an application would, printing what happens.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
export NOVX_WINEPREFIX="$PWD/build/main-prefix" NOVX_SOURCE_DIR="$PWD"
tests/wine/start.sh
status=0
tests/wine/run.sh build/bin/novx_mainjob.exe || status=$?
tests/wine/stop.sh
exit $status
