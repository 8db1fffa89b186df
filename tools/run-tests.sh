#!/bin/sh
# The whole test suite: set-up, build, the Release build of the shipped DLLs, then every test
# program under Wine (on the default build).
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
tools/build-release.sh
cd build
ctest --output-on-failure -j "$(nproc)"
