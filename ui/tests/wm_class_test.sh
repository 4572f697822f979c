#!/usr/bin/env bash
# The desktop entry and the window agree, so that a dock groups the window with its launcher and
# shows its icon: the window started as the entry's Exec names it carries WM_CLASS instance and
# class equal to the entry's StartupWMClass, and the entry's Icon is its own application id.
set -euo pipefail
program=$1
desktop_entry=$2
source "$(dirname "$0")/../../scripts/start_xvfb.sh"
start_xvfb

entry() { sed -n "s/^$1=//p" "$desktop_entry"; }
exec_name=$(entry Exec)
wm_class=$(entry StartupWMClass)
app_id=$(basename "$desktop_entry" .desktop)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ "$(entry Icon)" = "$app_id" ] || fail "Icon=$(entry Icon) is not the application id $app_id"

# Started under its installed name.
scratch=$(mktemp -d)
on_exit rm -rf "$scratch"
ln -s "$(realpath "$program")" "$scratch/$exec_name"
"$scratch/$exec_name" >/dev/null 2>&1 &
app=$!
on_exit kill "$app"

window=
for _ in $(seq 100); do
  # xwininfo writes a title it cannot convert to the locale's characters as a failure; UTF-8 holds it.
  window=$(LC_ALL=C.UTF-8 xwininfo -root -tree | awk '/Велмора/ {print $1; exit}')
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: the window did not appear"; exit 1; }

actual=$(xprop -id "$window" WM_CLASS)
expected="WM_CLASS(STRING) = \"$exec_name\", \"$wm_class\""
[ "$actual" = "$expected" ] || fail "$actual, expected $expected"
echo "$actual"

echo "$failures failed"
[ "$failures" -eq 0 ]
