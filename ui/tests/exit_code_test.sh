#!/usr/bin/env bash
# The program, started as a process on a virtual display, exits 0 when its main window is closed
# through the window's close request.
set -euo pipefail
program=$1
close_window=$2

source "$(dirname "$0")/../../scripts/start_xvfb.sh"
start_xvfb

"$program" >/dev/null 2>&1 &
app=$!
"$close_window" "Велмора"
status=0
timeout 10 tail --pid="$app" -f /dev/null || { echo "the program did not end after its window was closed"; kill "$app"; exit 1; }
wait "$app" || status=$?
echo "exit code $status"
[ "$status" -eq 0 ]
