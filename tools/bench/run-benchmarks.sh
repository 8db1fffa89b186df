#!/bin/sh
# Runs every benchmark program of a build under Wine, one after the other, and prints what
# docs/benchmarks.md records with its figures: the date, the machine and each program's output.
# The programs install their queues in a Wine prefix of their own (build/bench-prefix), so a
# test run in the build's test prefix is not disturbed.
#   tools/bench/run-benchmarks.sh [build folder]     (default: build)
set -e
cd "$(dirname "$0")/../.."
build=$(cd "${1:-build}" && pwd)
export NOVX_WINEPREFIX="$build/bench-prefix" NOVX_SOURCE_DIR="$PWD"
run() { ( cd "$build" && "$NOVX_SOURCE_DIR/tests/wine/run.sh" "$@" ); }

echo "date:    $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(nproc) cores," \
     "$(awk '/MemTotal/ {printf "%.0f GB", $2 / 1048576}' /proc/meminfo)," \
     "load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "system:  $(uname -sr), $(/usr/lib/wine/wine64 --version 2>/dev/null || echo wine)"
echo "build:   $(grep -m1 '^CMAKE_BUILD_TYPE:' "$build/CMakeCache.txt" | sed 's/.*=//;s/^$/RelWithDebInfo (default)/'), commit $(git rev-parse --short HEAD)"
"$NOVX_SOURCE_DIR/tests/wine/start.sh" >/dev/null
trap '"$NOVX_SOURCE_DIR/tests/wine/stop.sh" >/dev/null 2>&1 || true' EXIT
for program in novx_call_bench novx_job_bench novx_model_bench novx_reply_bench; do
  echo
  echo "== $program"
  run "bin/$program.exe"
done
