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
# Pictures of the printing-preferences and printer-properties sheets, drawn on a display of
# their own (Xvfb) in a prefix of their own.
echo "property sheets:"
if NOVX_WINEPREFIX="$PWD/build/main-sheets" tools/with-display.sh build/bin/novx_sheet_pictures.exe; then
  echo "  saved build/mainjob-preferences.png, build/mainjob-properties.png and build/mainjob-watermark-preview.png"
else
  status=1
fi
exit $status
