#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: test-windows.sh BUILD_FOLDER JOBS
# The windows need a display: a virtual one of this run's own, at 96 dpi. The prefix's wineserver,
# kept up by scripts/wine-run.sh for the whole run, and the display are stopped at the end.
set -euo pipefail
build=$(cd "$1" && pwd)
jobs=${2:-2}
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

display=""
for number in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
    display=":$number"
    break
  fi
done
[ -n "$display" ] || { echo "test-windows.sh: no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
stop() {
  WINEPREFIX="$build/wineprefix" "$wineserver" -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap stop EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

cd "$build"
DISPLAY=$display ctest --output-on-failure -j "$jobs" --timeout 600
