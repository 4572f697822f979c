#!/usr/bin/env bash
# Start-up as a user feels it under Wine: Project1.exe against the bare Win32 window with as many
# controls of each kind, each started RUNS times (30 by default) on a virtual display of this run's
# own, timed from its start to its window shown. Prints the medians and their ratio.
# bench-startup-windows.sh BUILD_FOLDER   (startup_watch and bare_window built there)
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${RUNS:-30}

source "$(dirname "$0")/start_xvfb.sh"
source "$(dirname "$0")/wineserver.sh"
start_xvfb -screen 0 1280x800x24 -dpi 96
stop_wineserver_on_exit "$build/wineprefix"

windows_path() { local path=${1//\//\\}; echo "Z:$path"; }  # Wine's drive Z: is the root
"$(dirname "$0")/wine-run.sh" "$build/wineprefix" "$build/win/bench/startup_watch.exe" "$runs" \
  "$(windows_path "$build/win/Project1.exe")" "$(windows_path "$build/win/bench/bare_window.exe")"
