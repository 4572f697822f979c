#!/usr/bin/env bash
# The window program without a display: --help and --version answer without opening one, and a
# start with no display to reach ends in one line on standard error and a failure status, not an abort.
set -uo pipefail
program=$1
version=$2
name=$3
scratch=$(mktemp -d)
# A display number that no server can be using: its lock file, by the X servers' own rule, is ours
# while the test runs.
absent=
for number in $(seq 4711 4811); do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && (set -C; printf '%10d\n' $$ >"/tmp/.X$number-lock") 2>/dev/null; then
    absent=$number
    break
  fi
done
trap 'rm -rf "$scratch"; [ -z "$absent" ] || rm -f "/tmp/.X$absent-lock"' EXIT
[ -n "$absent" ] || { echo "no free display number to name"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# DISPLAY names a display that does not exist: opening it would fail.
for environment in "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM" "env -u WAYLAND_DISPLAY DISPLAY=:$absent"; do
  $environment "$program" --help >"$scratch/out" 2>"$scratch/err"
  status=$?
  [ "$status" -eq 0 ] || fail "--help ($environment) exited $status"
  head -n 1 "$scratch/out" | grep -q "^Usage: $name " || fail "--help ($environment) printed: $(head -n 1 "$scratch/out")"
  [ -s "$scratch/err" ] && fail "--help ($environment) wrote to standard error: $(cat "$scratch/err")"

  $environment "$program" --version >"$scratch/out" 2>"$scratch/err"
  status=$?
  [ "$status" -eq 0 ] || fail "--version ($environment) exited $status"
  [ "$(cat "$scratch/out")" = "$name $version" ] || fail "--version ($environment) printed: $(cat "$scratch/out")"
done

# No display set, or one that cannot be reached (libwayland itself complains of an XDG_RUNTIME_DIR
# that is not set, so the Wayland row gives it one), or a platform that does not exist: each ends in
# one line on standard error and the same failure status, not the toolkit's abort.
unset_status=
for environment in "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM" \
                   "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$absent" \
                   "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=garbage" \
                   "env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=$scratch WAYLAND_DISPLAY=wayland-$absent" \
                   "env -u WAYLAND_DISPLAY DISPLAY=:$absent QT_QPA_PLATFORM=nosuch"; do
  $environment "$program" >"$scratch/out" 2>"$scratch/err"
  status=$?
  unset_status=${unset_status:-$status}
  [ "$status" -ne 0 ] && [ "$status" -lt 128 ] && [ "$status" -eq "$unset_status" ] ||
    fail "($environment) the program exited $status"
  [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "($environment) standard error holds: $(cat "$scratch/err")"
  grep -q 'no display' "$scratch/err" || fail "($environment) the message does not say that there is no display: $(cat "$scratch/err")"
  [ -s "$scratch/out" ] && fail "($environment) the program wrote to standard output"
done

echo "$failures failed"
[ "$failures" -eq 0 ]
