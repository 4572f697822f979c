#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# PREFIX is a Wine prefix of the build's own, never the user's; it is made on first use. One
# wineserver stays up for it, so that tests do not each pay for, and race on, starting one.
# Wine can rarely fail to start a process; that start, and only that, is tried once more.
set -uo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' WINEARCH=win64
# The regional settings and the language of the prefix's user follow this locale: "." as the decimal
# separator, English. DELTAQ_WINE_LOCALE names another for one run (and Wine takes its settings).
export LC_ALL=${DELTAQ_WINE_LOCALE:-C.UTF-8}
source "$(dirname "$0")/wineserver.sh"

# Sets the prefix's font replacements from a file of lines: family, a tab, the family drawn instead.
replace_fonts() {
  local family replacement
  while IFS=$'\t' read -r family replacement; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$family" /d "$replacement" /f >/dev/null 2>&1 || return
  done <"$1"
}

# The lock's descriptor is closed for Wine's own processes, which outlive this script.
mkdir -p "$WINEPREFIX"
{
  flock 9
  # Fonts of like metrics where the window's own are missing, as on a Linux desktop: the build lists
  # them beside the prefix from form/typefaces.h. The prefix keeps the list it was set up with.
  replacements=$WINEPREFIX.font-replacements
  if ! cmp -s "$replacements" "$WINEPREFIX/.deltaq-ready"; then
    wine wineboot --init >/dev/null 2>&1 9>&- &&
      replace_fonts "$replacements" 9>&- &&
      cp "$replacements" "$WINEPREFIX/.deltaq-ready"
  fi
  keep_wineserver "$WINEPREFIX" 9>&-
} 9>"$WINEPREFIX.lock"

errors=$(mktemp)
on_exit rm -f "$errors"
for attempt in 1 2; do
  wine "$@" 2>"$errors"
  status=$?
  # Wine's own start-up failures come from its loader as "wine: ..." before the program runs.
  if [ "$status" -eq 0 ] || [ "$attempt" -eq 2 ] || ! grep -q '^wine: ' "$errors"; then
    break
  fi
  echo "wine-run.sh: retrying after: $(head -n 1 "$errors")" >&2
done
cat "$errors" >&2
exit "$status"
