#!/bin/sh
# Configures and builds the four DLLs, the tools and the test programs into build/, then checks
# that includes run downward between the source folders.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build build
python3 tools/check_layers.py
