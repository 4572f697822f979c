#!/usr/bin/env bash
# scripts/wine-run.sh with stand-ins for wine and wineserver that log what they are asked: the first
# run sets the prefix up with the build's font list, later runs with the same list do not, a changed
# list or a failed set-up is set up again, and the program runs every time.
# wine_run_test.sh FONT_REPLACEMENTS   (the list the build writes from form/typefaces.h)
set -euo pipefail
list=$1
wine_run=$(cd "$(dirname "$0")/.." && pwd)/wine-run.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$scratch/bin"
cat >"$scratch/bin/wine" <<'STAND_IN'
#!/usr/bin/env bash
echo "$*" >>"$WINE_LOG"
[ "$1 $2" != "reg add" ] || [ -z "${WINE_REG_FAILS-}" ]
STAND_IN
printf '#!/bin/sh\nexit 0\n' >"$scratch/bin/wineserver"
chmod +x "$scratch/bin/wine" "$scratch/bin/wineserver"
prefix=$scratch/wineprefix
export PATH=$scratch/bin:$PATH WINE_LOG=$scratch/log

# Runs a program under wine-run.sh and prints what the stand-in was asked, one call a line.
run() {
  : >"$WINE_LOG"
  "$wine_run" "$prefix" program.exe argument || fail "wine-run.sh failed"
  cat "$WINE_LOG"
}

set_up="wineboot --init"
while IFS=$'\t' read -r family replacement; do
  set_up+=$'\n'"reg add HKCU\\Software\\Wine\\Fonts\\Replacements /v $family /d $replacement /f"
done <"$list"
program="program.exe argument"

cp "$list" "$prefix.font-replacements"
[ "$(run)" = "$set_up"$'\n'"$program" ] || fail "the first run did not set up the prefix: $(run)"
[ "$(run)" = "$program" ] || fail "a second run set the prefix up again"

printf 'Arial\tLiberation Sans\n' >>"$prefix.font-replacements"
[ "$(run)" = "$set_up"$'\n'"reg add HKCU\\Software\\Wine\\Fonts\\Replacements /v Arial /d Liberation Sans /f"$'\n'"$program" ] ||
  fail "a changed list did not set up the prefix again"

printf 'Courier New\tLiberation Mono\n' >>"$prefix.font-replacements"
first_replacement=$(sed -n 2p <<<"$set_up")
[ "$(WINE_REG_FAILS=1 run)" = "wineboot --init"$'\n'"$first_replacement"$'\n'"$program" ] ||
  fail "a failed replacement did not end the set-up, or kept the program from running"
[ "$(run | head -n 1)" = "wineboot --init" ] || fail "a failed set-up was not tried again"
echo "the prefix was set up from the list once per list"
