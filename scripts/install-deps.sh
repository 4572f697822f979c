#!/usr/bin/env bash
# Installs, from Debian 12's packages, what the named parts of the work need, skipping what is
# already there, so that each make target waits only for its own packages. Uses sudo when not run
# as root. Recommended packages are left out: every package a part needs is named here.
# Usage: install-deps.sh PART... [-- COMMAND...]
#   (build, python, test, windows, fuzz, aarch64, web, test-web, bench)
# With a COMMAND, the packages are installed while the command runs, and the script fails if either
# does: for tools that only the step after the command needs.
set -euo pipefail

declare -A parts
# building and running the program: the compiler, Qt 6 Widgets and its platforms, fonts
# metric-compatible with the layout's, the toolkit's own Russian texts, its Wayland platform, and
# gettext's tools for deltaq's Russian messages; GoogleTest too, which the build configures with its
# tests; the workbook libraries found through pkg-config, with zlib for the tests' own archives
parts[build]="g++ make cmake libgtest-dev libgmock-dev qt6-base-dev qt6-qpa-plugins fonts-liberation2 libx11-dev
  qt6-translations-l10n qt6-wayland gettext pkgconf liborcus-dev libxlsxwriter-dev zlib1g-dev"
# the Python module, which the build makes when these are installed: pybind11 and numpy
parts[python]="python3-dev python3-numpy pybind11-dev"
# the tests: a display, the accessibility bus and its Python client, the package's validators, the
# Python module's pytest with matplotlib for its README example and pandas for its tables, and the
# Russian locale. munkres answers matplotlib's font tools' need of an assignment solver, which apt
# would otherwise meet with SciPy and its compilers.
parts[test]="xvfb x11-utils imagemagick at-spi2-core python3-pyatspi dbus dpkg-dev appstream
  desktop-file-utils lintian python3-pytest python3-matplotlib python3-pandas python3-munkres locales"
# the Windows program: the MinGW-w64 cross compiler (posix threads), Wine to run it and its tests,
# NSIS for its installer, GoogleTest's sources to build for it; its screenshots need the display
parts[windows]="make cmake g++-mingw-w64-x86-64-posix wine wine64 nsis googletest xvfb xauth x11-utils imagemagick"
# the fuzzers' compiler with libFuzzer and the sanitizer runtimes
parts[fuzz]="make cmake clang-14 libclang-rt-14-dev"
# the build for 64-bit ARM: the cross compiler, GoogleTest's sources to build with it, and qemu to
# run what it builds
parts[aarch64]="make cmake gettext g++-aarch64-linux-gnu googletest qemu-user-static"
# the web page: emscripten with the JavaScript parser its tools run on, and the minifier of its scripts
parts[web]="make cmake emscripten node-acorn node-terser"
# the web page's tests: Chromium driven through its WebDriver from Python, with the layout's fonts
parts[test-web]="chromium chromium-driver python3-selenium python3-pytest fonts-liberation2"
# benchmarks: Google Benchmark, whole processes timed by hyperfine, start-up under a display
parts[bench]="libbenchmark-dev hyperfine xvfb xauth x11-utils"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

parts_named=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  parts_named+=("$1")
  shift
done
[ $# -eq 0 ] || shift
command=("$@")

packages=()
for part in "${parts_named[@]}"; do
  [ -n "${parts[$part]+set}" ] || { echo "install-deps.sh: no part '$part'" >&2; exit 2; }
  read -r -a listed <<<"$(echo ${parts[$part]})"
  packages+=("${listed[@]}")
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

install() {
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
  if [[ " ${parts_named[*]} " == *" test "* ]] && ! grep -qix 'ru_RU.utf8' <<<"$(locale -a 2>/dev/null)"; then
    echo "Generating the ru_RU.UTF-8 locale"
    as_root localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
  fi
}

if [ ${#command[@]} -eq 0 ]; then
  install
  exit
fi

# The install's output goes to a log, shown if it fails; the password, if sudo asks for one, is asked
# for before.
source "$(dirname "$0")/on_exit.sh"
log=$(mktemp)
on_exit rm -f "$log"
if [ ${#missing[@]} -gt 0 ]; then
  [ "$(id -u)" -eq 0 ] || sudo -v
  echo "Installing while the build runs: ${missing[*]}"
fi
install >"$log" 2>&1 &
installing=$!
status=0
"${command[@]}" || status=$?
if ! wait "$installing"; then
  cat "$log" >&2
  echo "install-deps.sh: installing ${parts_named[*]} failed" >&2
  status=1
fi
exit "$status"
