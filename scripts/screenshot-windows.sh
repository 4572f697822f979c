#!/usr/bin/env bash
# A PNG of the Win32 window under Wine, on a virtual display of 1280 x 800 pixels, at 96 dpi or the
# screen scale given (the prefix's LogPixels, set for the picture only). Wine draws the window frame
# itself in a desktop window of its own, since the virtual display runs no window manager.
# screenshot-windows.sh BUILD_FOLDER OUTPUT.png [DPI]
set -euo pipefail
build=$(cd "$1" && pwd)
output=$2
dpi=${3:-96}
prefix=$build/wineprefix
wine_run=$(dirname "$0")/wine-run.sh
desktop='HKCU\Control Panel\Desktop'

source "$(dirname "$0")/start_xvfb.sh"
source "$(dirname "$0")/wineserver.sh"
start_xvfb -screen 0 1280x800x24 -dpi 96
stop_wineserver_on_exit "$prefix"
restore_dpi() { "$wine_run" "$prefix" reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1; }
on_exit restore_dpi
"$wine_run" "$prefix" reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null

"$wine_run" "$prefix" explorer /desktop=deltaq,1280x800 "$build/win/Project1.exe" >/dev/null 2>&1 &
pixel() { import -window root -crop "1x1+$1+$2" txt:- 2>/dev/null | tail -n 1 | grep -o '#[0-9A-F]\{6\}'; }
# The window is up once its title bar, near its designed place, differs from Wine's desktop and from black.
for _ in $(seq 150); do
  sleep 0.2
  caption=$(pixel 300 118 || true)
  if [ -n "$caption" ] && [ "$caption" != "$(pixel 5 5 || true)" ] && [ "$caption" != "#000000" ]; then
    break
  fi
done
# The window with a margin of the desktop, as much of it as the screen holds, once the controls have
# painted after the frame: two captures in a row show the same pixels.
width=$((560 * dpi / 96)) height=$((400 * dpi / 96))
crop="$((width < 1110 ? width : 1110))x$((height < 710 ? height : 710))+170+90"
previous=
for _ in $(seq 30); do
  sleep 0.5
  import -window root -crop "$crop" "$output"
  pixels=$(identify -format '%#' "$output")
  [ "$pixels" = "$previous" ] && break
  previous=$pixels
done
echo "$output"
