# Sourced by the tests that need a real X server: starts a private Xvfb on a free display number
# that the server picks itself, exports DISPLAY, and stops the server when the shell exits.
start_xvfb() {
  local numbers
  numbers=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    [ -s "$numbers" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
    sleep 0.1
  done
  [ -s "$numbers" ] || { echo "Xvfb named no display"; exit 1; }
  export DISPLAY=":$(head -n 1 "$numbers")"
  rm -f "$numbers"
}
