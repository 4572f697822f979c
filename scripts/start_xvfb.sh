# Sourced by the tests and scripts that need a real X server. `start_xvfb [XVFB_OPTION...]` starts a
# private Xvfb on a display number the server picks itself (-displayfd), exports DISPLAY, and stops
# the server when the shell exits, after the caller's own clean-ups, which the caller registers
# with on_exit (scripts/on_exit.sh, sourced here). If the server does not come up, it says why and
# exits. The server does not reset when its last client leaves: a reset drops a client that is
# connecting at that moment, and tests start and end short-lived clients while the program starts.
source "$(dirname "${BASH_SOURCE[0]}")/on_exit.sh"

start_xvfb() {
  local folder display options=("$@")
  [ $# -gt 0 ] || options=(-screen 0 1024x768x24)
  folder=$(mktemp -d)
  mkfifo "$folder/displayfd"
  Xvfb -displayfd 3 -nolisten tcp -noreset "${options[@]}" 3>"$folder/displayfd" >"$folder/log" 2>&1 &
  xvfb_pid=$!
  on_exit stop_xvfb
  # The server writes its display number once it accepts clients; its end closes if it fails first.
  if ! read -r -t 30 display <"$folder/displayfd" || [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$folder/log" >&2
    rm -rf "$folder"
    exit 1
  fi
  rm -rf "$folder"
  export DISPLAY=":$display"
}

# Stops the server and waits for it: a server still shutting down removes its socket and could take
# the display of the next one that starts.
stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
