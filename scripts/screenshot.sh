#!/usr/bin/env bash
# Starts the program under its own virtual X display at 96 dpi and writes a PNG of its main window.
# Usage: screenshot.sh PROGRAM OUTPUT.png [SCALE]   (SCALE: the device pixel ratio, 1 by default)
set -euo pipefail
program=$1
output=$2
scale=${3:-1}

source "$(dirname "$0")/start_xvfb.sh"
start_xvfb -screen 0 1600x1200x24 -dpi 96

QT_SCALE_FACTOR=$scale "$program" >/dev/null 2>&1 &
app=$!
on_exit kill "$app"
# The main window is the top-level window that carries the program's title.
geometry=
for _ in $(seq 100); do
  geometry=$(LC_ALL=C.UTF-8 xwininfo -root -children 2>/dev/null | grep 'Велмора' | grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' | head -n 1 || true)
  [ -n "$geometry" ] && break
  sleep 0.1
done
[ -n "$geometry" ] || { echo "the main window did not appear" >&2; exit 1; }
# The first paint has finished when the window shows its controls (many colours, not one blank
# fill) and two captures in a row show the same pixels.
previous=
settled=
for _ in $(seq 100); do
  import -window root -crop "$geometry" +repage "$output"
  pixels=$(identify -format '%k %#' "$output")
  if [ "${pixels%% *}" -gt 16 ] && [ "$pixels" = "$previous" ]; then
    settled=1
    break
  fi
  previous=$pixels
done
[ -n "$settled" ] || { echo "the main window did not finish painting" >&2; exit 1; }
echo "wrote $output ($geometry)"
