#!/usr/bin/env bash
# The installer under Wine, in the build's own prefix: for all users and for the current user alone,
# silently, each installing both programs, the Start-menu shortcut, the uninstaller and the uninstall
# registration, with the installed programs running, and each uninstalled to nothing. A second
# installation goes into the first one's folder; an uninstallation while the window runs changes
# nothing and says so by its exit code; the wizard speaks the system's language.
# installer_test.sh WINE_RUN PREFIX SETUP_EXE VERSION GUI_NAME PROJECT1_EXIT_TEST WINDOW_TEXTS
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 version=$4 gui_name=$5 run_project1=$6 window_texts=$7
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\DeltaQ'
drive_c=$prefix/drive_c

fail() { echo "FAIL: $*" >&2; exit 1; }
wine() { "$wine_run" "$prefix" "$@" | tr -d '\r'; }  # text written in CR LF lines
registered() { wine reg query "$1\\$uninstall_key" /v InstallLocation >/dev/null 2>&1; }
shortcut_in() { ls "$1"/DeltaQ/*.lnk >/dev/null 2>&1; }

# Installed in FOLDER (Windows path) with its shortcut in MENU (Unix path) and registered under ROOT.
expect_installed() {
  local folder=$1 menu=$2 root=$3 unix
  unix=$(wine winepath -u "$folder" 2>/dev/null)
  for file in "$gui_name.exe" deltaq.exe uninstall.exe; do
    [ -f "$unix/$file" ] || fail "$file was not installed in $folder"
  done
  shortcut_in "$menu" || fail "no Start-menu shortcut in $menu"
  # Outputs are read whole before grep -q, which would cut the writer off and fail the pipeline.
  grep -qF "$folder" <<<"$(wine reg query "$root\\$uninstall_key" /v InstallLocation)" || fail "not registered under $root"
  [ "$(wine "$folder\\deltaq.exe" --version)" = "deltaq $version" ] || fail "the installed deltaq.exe"
  cmp -s "$unix/deltaq.exe" "$(dirname "$setup")/cli/deltaq.exe" || fail "installed deltaq.exe differs from the build's"
  grep -qx 'exit code 0' <<<"$(wine "$run_project1" "$folder\\$gui_name.exe")" || fail "the installed window program"
}

# The uninstaller, run as Windows runs it (from a copy of itself), leaves nothing behind. The copy
# goes on after the uninstaller that started it has ended: it is waited for.
expect_uninstalled_to_nothing() {
  local folder=$1 menu=$2 root=$3 unix
  unix=$(wine winepath -u "$folder" 2>/dev/null)
  wine "$folder\\uninstall.exe" /S
  for _ in $(seq 120); do
    if [ ! -e "$unix" ] && [ ! -e "$menu/DeltaQ" ] && ! registered "$root"; then
      return 0
    fi
    sleep 0.5
  done
  [ ! -e "$unix" ] || fail "$folder is still there after uninstalling: $(ls "$unix")"
  [ ! -e "$menu/DeltaQ" ] || fail "the Start-menu folder is still there after uninstalling"
  fail "the uninstall registration under $root is still there after uninstalling"
}

common_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
user_menu=$(echo "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs)

# For all users, into a folder of the user's choice. Folders without spaces: NSIS takes /D= and _?=
# only unquoted, and Wine quotes an argument with spaces.
wine "$setup" /S '/D=C:\DeltaQ-test'
expect_installed 'C:\DeltaQ-test' "$common_menu" HKLM
registered HKCU && fail "an installation for all users registered for the current user"

# A second installation, even given another folder, replaces the first in its own folder.
wine "$setup" /S '/D=C:\DeltaQ-elsewhere'
[ ! -e "$drive_c/DeltaQ-elsewhere" ] || fail "a second installation went into another folder"
expect_installed 'C:\DeltaQ-test' "$common_menu" HKLM

# While the window runs from the folder, the uninstaller refuses (Cancel, silently) and keeps all.
status=$(wine "$run_project1" "C:\\DeltaQ-test\\$gui_name.exe" 'C:\DeltaQ-test\uninstall.exe' /S '_?=C:\DeltaQ-test')
echo "$status" | grep -qx 'command exit code 2' || fail "uninstalling while the window runs: $status"
expect_installed 'C:\DeltaQ-test' "$common_menu" HKLM

expect_uninstalled_to_nothing 'C:\DeltaQ-test' "$common_menu" HKLM

# For the current user alone: the user's local programs folder, menu and registration.
wine "$setup" /S /CurrentUser
user_folder=$(wine reg query "HKCU\\$uninstall_key" /v InstallLocation | sed -n 's/.*REG_SZ *//p')
[[ "$user_folder" == 'C:\users\'*'\AppData\Local\Programs\DeltaQ' ]] || fail "installed for the user in $user_folder"
expect_installed "$user_folder" "$user_menu" HKCU
registered HKLM && fail "an installation for the current user registered for all users"
[ ! -e "$common_menu/DeltaQ" ] || fail "an installation for the current user made a shortcut for all users"
expect_uninstalled_to_nothing "$user_folder" "$user_menu" HKCU

# The wizard's first page in the system's language: Russian under a Russian system, else English.
texts=$(wine "$window_texts" "$(wine winepath -w "$setup" 2>/dev/null)")
echo "$texts" | grep -qx '&Next >' || fail "the wizard under an English system: $texts"
texts=$(DELTAQ_WINE_LOCALE=ru_RU.UTF-8 wine "$window_texts" "$(wine winepath -w "$setup" 2>/dev/null)")
echo "$texts" | grep -qx '&Далее >' || fail "the wizard under a Russian system: $texts"
echo "$texts" | grep -qx 'Установить только для текущего пользователя' || fail "the choice of users in Russian: $texts"
echo "installed and uninstalled"
