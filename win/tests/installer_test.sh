#!/usr/bin/env bash
# The installer under Wine, in the build's own prefix: for all users and for the current user alone,
# silently, each installing both programs, the Start-menu shortcut, the uninstaller and the uninstall
# registration, with the installed programs running, both kinds side by side under names that tell
# them apart, and each uninstalled to nothing, whichever spelling of its folder it is started
# through. A second installation goes into the first one's folder; an installation into a folder it
# cannot write, or into the other kind's folder, and an uninstallation while the window runs change
# nothing and say so by their exit code; the wizard speaks the system's language.
# installer_test.sh WINE_RUN PREFIX SETUP_EXE VERSION GUI_NAME PROJECT1_EXIT_TEST WINDOW_TEXTS
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 version=$4 gui_name=$5 run_project1=$6 window_texts=$7
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\DeltaQ'
drive_c=$prefix/drive_c

fail() { echo "FAIL: $*" >&2; exit 1; }
wine() { "$wine_run" "$prefix" "$@" | tr -d '\r'; }  # text written in CR LF lines
registered() { wine reg query "$1\\$uninstall_key" /v InstallLocation >/dev/null 2>&1; }
# `registration ROOT NAME`: a value of the registration as written, from an export of it: the
# console would show its Cyrillic as question marks.
registration() {
  local export=$drive_c/registration.reg
  wine reg export "$1\\$uninstall_key" 'C:\registration.reg' /y >/dev/null
  iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r' | sed -n "s/^\"$2\"=\"\\(.*\\)\"\$/\\1/p" | sed 's/\\\\/\\/g'
  rm -f "$export"
}
kind_name() { if [ "$1" = HKLM ]; then echo 'для всех пользователей'; else echo 'для текущего пользователя'; fi; }

# Installed in FOLDER (Windows path) with its shortcut, alone, in MENU (Unix path) and registered
# under ROOT, both named after the kind.
expect_installed() {
  local folder=$1 menu=$2 root=$3 unix
  unix=$(wine winepath -u "$folder" 2>/dev/null)
  for file in "$gui_name.exe" deltaq.exe uninstall.exe; do
    [ -f "$unix/$file" ] || fail "$file was not installed in $folder"
  done
  local shortcuts
  shortcuts=$(ls "$menu/DeltaQ" 2>/dev/null || true)
  [ "$shortcuts" = "ΔQ — погрешность ТОМЛ-1 ($(kind_name "$root")).lnk" ] || fail "the Start-menu shortcuts in $menu: $shortcuts"
  [ "$(registration "$root" DisplayName)" = "ΔQ ($(kind_name "$root"))" ] || fail "registered under $root as $(registration "$root" DisplayName)"
  [ "$(registration "$root" InstallLocation)" = "$folder" ] || fail "not registered under $root"
  [ "$(wine "$folder\\deltaq.exe" --version)" = "deltaq $version" ] || fail "the installed deltaq.exe"
  cmp -s "$unix/deltaq.exe" "$(dirname "$setup")/cli/deltaq.exe" || fail "installed deltaq.exe differs from the build's"
  grep -qx 'exit code 0' <<<"$(wine "$run_project1" "$folder\\$gui_name.exe")" || fail "the installed window program"
}

# The uninstaller, run as Windows runs it (from a copy of itself), leaves nothing behind: nor, after
# the next start of Windows, its copy. The copy goes on after the uninstaller that started it has
# ended: it is waited for.
expect_uninstalled_to_nothing() {
  local folder=$1 menu=$2 root=$3 unix
  unix=$(wine winepath -u "$folder" 2>/dev/null)
  wine "$folder\\uninstall.exe" /S
  for _ in $(seq 120); do
    if [ ! -e "$unix" ] && [ ! -e "$menu/DeltaQ" ] && ! registered "$root"; then
      wine wineboot --restart
      local copies
      copies=$(ls -d "$temp"/~nsu* 2>/dev/null || true)
      [ -z "$copies" ] || fail "the uninstaller's copy is left after a restart: $copies"
      return 0
    fi
    sleep 0.5
  done
  [ ! -e "$unix" ] || fail "$folder is still there after uninstalling: $(ls "$unix")"
  [ ! -e "$menu/DeltaQ" ] || fail "the Start-menu folder is still there after uninstalling"
  fail "the uninstall registration under $root is still there after uninstalling"
}

temp=$(wine winepath -u "$(wine cmd /c echo %TEMP%)" 2>/dev/null)  # made by the prefix's first use
common_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
user_menu=$(echo "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs)
registrations_are_none() {
  ! registered HKLM || fail "registered for all users: $*"
  ! registered HKCU || fail "registered for the current user: $*"
}

# Folders without spaces: NSIS takes /D= and _?= only unquoted, and Wine quotes an argument with
# spaces.

# A folder where a file cannot be written (deltaq.exe is taken by a folder there): the installation
# stops with an error, and what it wrote before is removed again.
unwritable=$drive_c/DeltaQ-unwritable
mkdir -p "$unwritable/deltaq.exe"
status=0
wine "$setup" /S '/D=C:\DeltaQ-unwritable' || status=$?
[ "$status" -ne 0 ] || fail "an installation into a folder it cannot write ended with exit code 0"
[ "$(ls "$unwritable")" = deltaq.exe ] || fail "a failed installation left: $(ls "$unwritable")"
registrations_are_none "after a failed installation"
[ ! -e "$common_menu/DeltaQ" ] || fail "a failed installation made a shortcut"
rm -r "$unwritable"

# For all users, into a folder of the user's choice that the installation creates with its parent.
all_users_folder='C:\Мои_программы\DeltaQ'
wine "$setup" /S "/D=$all_users_folder"
expect_installed "$all_users_folder" "$common_menu" HKLM
registered HKCU && fail "an installation for all users registered for the current user"

# A second installation, even given another folder, replaces the first in its own folder.
wine "$setup" /S '/D=C:\DeltaQ-elsewhere'
[ ! -e "$drive_c/DeltaQ-elsewhere" ] || fail "a second installation went into another folder"
expect_installed "$all_users_folder" "$common_menu" HKLM

# While the window runs from the folder, the uninstaller refuses (Cancel, silently) and keeps all.
status=$(wine "$run_project1" "$all_users_folder\\$gui_name.exe" "$all_users_folder\\uninstall.exe" /S "_?=$all_users_folder")
echo "$status" | grep -qx 'command exit code 2' || fail "uninstalling while the window runs: $status"
expect_installed "$all_users_folder" "$common_menu" HKLM

# For the current user alone, into the folder for all users, spelt otherwise: refused.
status=0
wine "$setup" /S /CurrentUser '/D=c:\мои_программы\deltaq' || status=$?
[ "$status" -eq 2 ] || fail "an installation for the user into the folder for all users: exit code $status"
registered HKCU && fail "an installation refused its folder registered for the current user"
[ ! -e "$user_menu/DeltaQ" ] || fail "an installation refused its folder made a shortcut"
expect_installed "$all_users_folder" "$common_menu" HKLM

# For the current user alone, beside the one for all users: the user's local programs folder, menu
# and registration, the other's left as they were.
wine "$setup" /S /CurrentUser
user_folder=$(registration HKCU InstallLocation)
[[ "$user_folder" == 'C:\users\'*'\AppData\Local\Programs\DeltaQ' ]] || fail "installed for the user in $user_folder"
expect_installed "$user_folder" "$user_menu" HKCU
expect_installed "$all_users_folder" "$common_menu" HKLM

# Its uninstaller, started through another drive letter for the user's programs folder, removes the
# user's installation and not the other one.
drive=$prefix/dosdevices/u:
trap 'rm -f "$drive"' EXIT
ln -sfn "$(dirname "$(wine winepath -u "$user_folder" 2>/dev/null)")" "$drive"
expect_uninstalled_to_nothing 'U:\DeltaQ' "$user_menu" HKCU
expect_installed "$all_users_folder" "$common_menu" HKLM

# The one for all users leaves no folder that it made either.
expect_uninstalled_to_nothing "$all_users_folder" "$common_menu" HKLM
[ ! -e "$drive_c/Мои_программы" ] || fail "the folder made for the installation is still there"
registrations_are_none "after uninstalling both"

# The wizard's first page in the system's language: Russian under a Russian system, else English.
texts=$(wine "$window_texts" "$(wine winepath -w "$setup" 2>/dev/null)")
echo "$texts" | grep -qx '&Next >' || fail "the wizard under an English system: $texts"
texts=$(DELTAQ_WINE_LOCALE=ru_RU.UTF-8 wine "$window_texts" "$(wine winepath -w "$setup" 2>/dev/null)")
echo "$texts" | grep -qx '&Далее >' || fail "the wizard under a Russian system: $texts"
echo "$texts" | grep -qx 'Установить только для текущего пользователя' || fail "the choice of users in Russian: $texts"
echo "installed and uninstalled"
