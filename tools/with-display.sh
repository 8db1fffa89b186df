#!/bin/sh
# Runs one Windows program under Wine with a display of its own: an Xvfb on a display number
# that Xvfb picks itself (-displayfd, so parallel runs never collide) and a Wine prefix of its
# own (NOVX_DISPLAY_PREFIX, else NOVX_WINEPREFIX with "-display" appended), so that the
# windows of this program are drawn on that display whatever the shared prefix's desktop was
# started with. Both are
# stopped at the end; the prefix is made anew each run, so it always holds the fresh driver.
set -e
: "${NOVX_WINEPREFIX:?NOVX_WINEPREFIX must name the test prefix}"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is missing: run tools/install-deps.sh" >&2; exit 1; }
prefix="${NOVX_DISPLAY_PREFIX:-${NOVX_WINEPREFIX%/}-display}"
work=$(mktemp -d)
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$work" "$prefix"
}
trap cleanup EXIT INT TERM
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$prefix"
mkdir -p "$prefix"
/usr/lib/wine/wineserver -p </dev/null >"$work/wine.log" 2>&1 || true
/usr/lib/wine/wine64 wineboot -i </dev/null >>"$work/wine.log" 2>&1 ||
  { echo "the display prefix did not start" >&2; cat "$work/wine.log" >&2; exit 1; }
# No window manager runs on this display: windows left unmanaged are hidden at once (a managed
# one waits for a window manager's answer each time it is hidden).
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >>"$work/wine.log" 2>&1
status=0
/usr/lib/wine/wine64 "$@" || status=$?
exit $status
