#!/usr/bin/env bash
# The installer under Wine, silently: installs both programs, the Start-menu shortcut and the
# uninstaller into the build's own prefix, the installed deltaq.exe runs, and the uninstaller
# removes all of it.
# installer_test.sh WINE_RUN PREFIX SETUP_EXE VERSION
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 version=$4
# A folder without spaces: NSIS takes /D= and _?= only unquoted, and Wine quotes an argument with spaces.
program_dir="$prefix/drive_c/DeltaQ-test"
menu_dir="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/DeltaQ"

fail() { echo "FAIL: $*" >&2; exit 1; }

"$wine_run" "$prefix" "$setup" /S '/D=C:\DeltaQ-test'
for file in deltaq-gui.exe deltaq.exe uninstall.exe; do
  [ -f "$program_dir/$file" ] || fail "$file was not installed"
done
ls "$menu_dir"/*.lnk >/dev/null 2>&1 || fail "no Start-menu shortcut in $menu_dir"
[ "$("$wine_run" "$prefix" "$program_dir/deltaq.exe" --version)" = "deltaq $version" ] || fail "installed deltaq.exe"
cmp -s "$program_dir/deltaq.exe" "$(dirname "$setup")/cli/deltaq.exe" || fail "installed deltaq.exe differs from the build's"

# _?= keeps the uninstaller in place, so that this script can wait for it.
"$wine_run" "$prefix" "$program_dir/uninstall.exe" /S '_?=C:\DeltaQ-test'
for file in deltaq-gui.exe deltaq.exe; do
  [ ! -e "$program_dir/$file" ] || fail "$file is still there after uninstalling"
done
[ ! -e "$menu_dir" ] || fail "the Start-menu folder is still there after uninstalling"
rm -rf "$program_dir"  # the uninstaller itself, which cannot delete itself while it runs
echo "installed and uninstalled"
