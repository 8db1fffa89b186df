#!/bin/sh
# Builds what ships, the driver package (the four driver DLLs, the resource DLLs, the data files
# and the INF) as users get it: the Release build (-O3, warnings as errors) in
# build-release/package/, apart from the test build in build/.
set -e
cd "$(dirname "$0")/.."
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B build-release -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DNOVX_TESTS=OFF $launcher >/dev/null
cmake --build build-release --target novx_package
