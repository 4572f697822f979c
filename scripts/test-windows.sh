#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: test-windows.sh BUILD_FOLDER JOBS [CTEST_ARGUMENTS...]
# The windows need a display: a virtual one of this run's own, at 96 dpi, of a laptop's 1280 x 800
# pixels less a taskbar of 48 at the bottom (the work area Wine takes from _NET_WORKAREA, kept by
# -noreset while no client is connected), where the window at 192 dpi must be moved to fit. The
# prefix's wineserver, kept up by scripts/wine-run.sh for the whole run, and the display are stopped
# at the end.
set -euo pipefail
build=$(cd "$1" && pwd)
jobs=${2:-2}
shift $(($# < 2 ? $# : 2))

source "$(dirname "$0")/start_xvfb.sh"
source "$(dirname "$0")/wineserver.sh"
# A wineserver left from the build's test discovery knows no display: the tests start their own.
stop_wineserver "$build/wineprefix"
start_xvfb -screen 0 1280x800x24 -dpi 96
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA '0, 0, 1280, 752'
stop_wineserver_on_exit "$build/wineprefix"

cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
