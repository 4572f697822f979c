#!/usr/bin/env bash
# A PNG of the Win32 window under Wine, on a virtual display at 96 dpi. Wine draws the window frame
# itself in a desktop window of its own, since the virtual display runs no window manager.
# screenshot-windows.sh BUILD_FOLDER OUTPUT.png
set -euo pipefail
build=$(cd "$1" && pwd)
output=$2
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

source "$(dirname "$0")/start_xvfb.sh"
start_xvfb -screen 0 800x500x24 -dpi 96
trap 'WINEPREFIX="$build/wineprefix" "$wineserver" -k 2>/dev/null || true; stop_xvfb' EXIT

"$(dirname "$0")/wine-run.sh" "$build/wineprefix" explorer /desktop=deltaq,800x500 \
  "$build/win/Project1.exe" >/dev/null 2>&1 &
pixel() { import -window root -crop "1x1+$1+$2" txt:- 2>/dev/null | tail -n 1 | grep -o '#[0-9A-F]\{6\}'; }
# The window is up once its title bar, at its designed place, differs from Wine's desktop and from black.
for _ in $(seq 150); do
  sleep 0.2
  caption=$(pixel 300 118 || true)
  if [ -n "$caption" ] && [ "$caption" != "$(pixel 5 5 || true)" ] && [ "$caption" != "#000000" ]; then
    break
  fi
done
sleep 2  # the controls paint after the frame
import -window root -crop 560x400+170+90 "$output"
echo "$output"
