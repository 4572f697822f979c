#!/usr/bin/env bash
# Runs a Windows program under Wine at a screen scale of its own:
# at_dpi.sh WINE_RUN PREFIX DPI PROGRAM [ARGUMENTS...]
# The prefix user's LogPixels is DPI for the run and removed afterwards; DELTAQ_TEST_DPI tells the
# program which scale it was started for. The setting is the whole prefix's: the tests that open
# windows take turns (the ctest lock of the prefix's settings).
set -uo pipefail
wine_run=$1 prefix=$2 dpi=$3
shift 3
desktop='HKCU\Control Panel\Desktop'
"$wine_run" "$prefix" reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null || exit 1
trap '"$wine_run" "$prefix" reg delete "$desktop" /v LogPixels /f >/dev/null' EXIT
DELTAQ_TEST_DPI=$dpi "$wine_run" "$prefix" "$@"
