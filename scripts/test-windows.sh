#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: test-windows.sh BUILD_FOLDER JOBS
# The windows need a display: a virtual one of this run's own, at 96 dpi. The prefix's wineserver,
# kept up by scripts/wine-run.sh for the whole run, and the display are stopped at the end.
set -euo pipefail
build=$(cd "$1" && pwd)
jobs=${2:-2}
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# A wineserver left from the build's test discovery knows no display: the tests start their own.
WINEPREFIX="$build/wineprefix" "$wineserver" -k 2>/dev/null || true
source "$(dirname "$0")/start_xvfb.sh"
start_xvfb -screen 0 1280x1024x24 -dpi 96
stop() {
  WINEPREFIX="$build/wineprefix" "$wineserver" -k 2>/dev/null || true
  stop_xvfb
}
trap stop EXIT

cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600
