# Sourced by the scripts that run the Windows build under Wine. Each Wine prefix of the build has one
# wineserver, which these functions start, keep and stop; its clean-up is registered with on_exit
# (scripts/on_exit.sh, sourced here).
source "$(dirname "${BASH_SOURCE[0]}")/on_exit.sh"

wineserver_program=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# `keep_wineserver PREFIX`: the prefix's server stays up after its last client has ended, so that
# the programs started one after another do not each pay for, and race on, starting one.
keep_wineserver() {
  WINEPREFIX=$1 "$wineserver_program" -p 2>/dev/null || true
}

# `stop_wineserver PREFIX` ends the prefix's server and waits for it to be gone: the next Wine
# program then starts a server of its own, which knows the display of its time.
stop_wineserver() {
  WINEPREFIX=$1 "$wineserver_program" -k 2>/dev/null || true
  WINEPREFIX=$1 "$wineserver_program" -w 2>/dev/null || true
}

# `stop_wineserver_on_exit PREFIX`: stops it when the shell exits, after the clean-ups registered
# later, which may still run Wine programs in the prefix.
stop_wineserver_on_exit() {
  on_exit stop_wineserver "$1"
}
