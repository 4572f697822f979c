#!/usr/bin/env bash
# The program, started as a process on a virtual display, exits 0 when its main window is closed
# through the window's close request, and also when the window is destroyed from outside.
set -euo pipefail
program=$1
close_window=$2

source "$(dirname "$0")/../../scripts/start_xvfb.sh"
start_xvfb

for how in "" --destroy; do
  "$program" >/dev/null 2>&1 &
  app=$!
  "$close_window" $how "Велмора"
  status=0
  timeout 10 tail --pid="$app" -f /dev/null || {
    echo "the program did not end after its window was closed ${how:-by request}"; kill "$app"; exit 1; }
  wait "$app" || status=$?
  echo "closed ${how:-by request}: exit code $status"
  [ "$status" -eq 0 ]
done
