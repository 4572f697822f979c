#!/usr/bin/env bash
# Starts the program under its own virtual X display at 96 dpi and writes a PNG of its main window.
# Usage: screenshot.sh PROGRAM OUTPUT.png [SCALE]   (SCALE: the device pixel ratio, 1 by default)
set -euo pipefail
program=$1
output=$2
scale=${3:-1}

display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1600x1200x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; kill "$xvfb" 2>/dev/null; true' EXIT
for _ in $(seq 50); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done

DISPLAY=$display QT_SCALE_FACTOR=$scale "$program" >/dev/null 2>&1 &
app=$!
# The main window is the top-level window that carries the program's title.
geometry=
for _ in $(seq 100); do
  geometry=$(DISPLAY=$display xwininfo -root -children 2>/dev/null | grep 'Велмора' | grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' | head -n 1 || true)
  [ -n "$geometry" ] && break
  sleep 0.1
done
[ -n "$geometry" ] || { echo "the main window did not appear" >&2; exit 1; }
sleep 0.5  # let the first paint finish
DISPLAY=$display import -window root -crop "$geometry" +repage "$output"
echo "wrote $output ($geometry)"
