#!/usr/bin/env bash
# scripts/start_xvfb.sh in a shell that registers a clean-up of its own and exits with a status of
# its own: the caller's clean-up runs while the display is still up, the server is gone once the
# shell has ended, and the shell's exit status is its own. The server keeps its state when its only
# client leaves: a reset there would drop a client connecting at that moment.
set -euo pipefail
helper=$(dirname "$0")/../start_xvfb.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

status=0
bash -euo pipefail -c '
  source "$1"
  start_xvfb
  echo "$xvfb_pid" >"$2/server"
  xprop -root -f _DELTAQ_MARK 8s -set _DELTAQ_MARK kept
  xprop -root _DELTAQ_MARK >"$2/mark" 2>&1 || true
  record_display() { if xdpyinfo >/dev/null 2>&1; then echo up; else echo down; fi >"$1"; }
  on_exit record_display "$2/display"
  exit 3
' start_xvfb_test "$helper" "$scratch" || status=$?

grep -q '"kept"' "$scratch/mark" || fail "the server reset when its only client left: $(cat "$scratch/mark")"
[ "$status" -eq 3 ] || fail "the shell exited with status $status, not its own 3"
[ -f "$scratch/display" ] || fail "the caller's clean-up did not run"
[ "$(cat "$scratch/display")" = up ] || fail "the display was down when the caller's clean-up ran"
! kill -0 "$(cat "$scratch/server")" 2>/dev/null || fail "Xvfb still runs after the shell ended"
echo "the caller's clean-up ran, then Xvfb stopped"
