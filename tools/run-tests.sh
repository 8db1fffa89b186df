#!/bin/sh
# The whole test suite: set-up, build, then every test program under Wine.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
cd build
ctest --output-on-failure -j "$(nproc)"
