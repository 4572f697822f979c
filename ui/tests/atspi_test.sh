#!/usr/bin/env bash
# The program through the real accessibility bus, as a screen reader reaches it: on a private X
# server and session bus, the accessibility bus of at-spi2-core, then a pyatspi client. When the
# client fails, what the program wrote is shown with it.
set -euo pipefail
program=$1
name=$2  # the name the program gives itself on the bus
client=$(dirname "$0")/atspi_press.py
source "$(dirname "$0")/../../scripts/start_xvfb.sh"
start_xvfb
scratch=$(mktemp -d)
on_exit rm -rf "$scratch"

status=0
dbus-run-session -- bash -euo pipefail -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  LC_ALL=ru_RU.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >"$4" 2>&1 &
  app=$!
  status=0
  timeout 100 /usr/bin/python3 "$2" "$3" "$app" || status=$?
  kill "$app" "$launcher" 2>/dev/null || true
  exit "$status"
' atspi_test "$program" "$client" "$name" "$scratch/program.log" || status=$?
if [ "$status" -ne 0 ] && [ -s "$scratch/program.log" ]; then
  echo "the program wrote:"
  cat "$scratch/program.log"
fi
exit "$status"
