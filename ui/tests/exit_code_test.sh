#!/usr/bin/env bash
# The program, started as a process on a virtual display, exits 0 when its main window is closed
# through the window's close request.
set -euo pipefail
program=$1
close_window=$2

display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done

DISPLAY=$display "$program" >/dev/null 2>&1 &
app=$!
DISPLAY=$display "$close_window" "Велмора"
status=0
timeout 10 tail --pid="$app" -f /dev/null || { echo "the program did not end after its window was closed"; kill "$app"; exit 1; }
wait "$app" || status=$?
echo "exit code $status"
[ "$status" -eq 0 ]
