#!/bin/sh
# Installs the build and test tools on a Debian machine when any is missing.
set -e
need=""
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || need="$need g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev"
[ -x /usr/lib/wine/wine64 ] || need="$need wine64"
# zlib for the job viewer's pictures (static, linked into the tools only).
[ -f /usr/x86_64-w64-mingw32/lib/libz.a ] || need="$need libz-mingw-w64-dev"
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v ninja >/dev/null 2>&1 || need="$need ninja-build"
[ -f /usr/src/googletest/CMakeLists.txt ] || need="$need googletest"
command -v python3 >/dev/null 2>&1 || need="$need python3"
# The property sheets are drawn on Xvfb; xwd and convert take pictures of them.
command -v Xvfb >/dev/null 2>&1 || need="$need xvfb"
command -v xwd >/dev/null 2>&1 || need="$need x11-apps"
command -v convert >/dev/null 2>&1 || need="$need imagemagick"
if [ -n "$need" ]; then
  SUDO=""
  [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $need
fi
