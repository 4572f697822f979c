#!/usr/bin/env bash
# Installs, from Debian 12's packages, what the named parts of the work need, skipping what is
# already there, so that each make target waits only for its own packages. Uses sudo when not run
# as root.
# Usage: install-deps.sh PART...   (build, test, windows, fuzz, aarch64, web, test-web, bench)
set -euo pipefail

declare -A parts
# building and running the program: the compiler, Qt 6 Widgets and its platforms, fonts
# metric-compatible with the layout's, the toolkit's own Russian texts, gettext's tools for deltaq's
# Russian messages, and the Python module's pybind11 and numpy; GoogleTest too, which the build
# configures with its tests
parts[build]="g++ make cmake libgtest-dev libgmock-dev qt6-base-dev qt6-qpa-plugins fonts-liberation2 libx11-dev
  qt6-translations-l10n qt6-wayland gettext python3-dev python3-numpy pybind11-dev python3-pybind11"
# the tests: a display, the accessibility bus and its Python client, the package's validators, the
# Python module's pytest with matplotlib for its README example, and the Russian locale
parts[test]="xvfb xauth x11-utils imagemagick at-spi2-core python3-pyatspi dbus dpkg-dev appstream
  desktop-file-utils lintian python3-pytest python3-matplotlib locales"
# the Windows program: the MinGW-w64 cross compiler (posix threads), Wine to run it and its tests,
# NSIS for its installer, GoogleTest's sources to build for it; its screenshots need the display
parts[windows]="make cmake g++-mingw-w64-x86-64-posix wine wine64 nsis googletest xvfb xauth x11-utils imagemagick"
# the fuzzers' compiler with libFuzzer and the sanitizer runtimes
parts[fuzz]="make cmake clang-14 libclang-rt-14-dev"
# the build for 64-bit ARM: the cross compiler, GoogleTest's sources to build with it, and qemu to
# run what it builds
parts[aarch64]="make cmake gettext g++-aarch64-linux-gnu googletest qemu-user-static"
# the web page: emscripten with the JavaScript parser its tools run on
parts[web]="make cmake emscripten node-acorn"
# the web page's tests: Chromium driven through its WebDriver from Python, with the layout's fonts
parts[test-web]="chromium chromium-driver python3-selenium python3-pytest fonts-liberation2"
# benchmarks: Google Benchmark, whole processes timed by hyperfine, start-up under a display
parts[bench]="libbenchmark-dev hyperfine xvfb xauth x11-utils"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

packages=()
for part in "$@"; do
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

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

if [[ " $* " == *" test "* ]] && ! grep -qix 'ru_RU.utf8' <<<"$(locale -a 2>/dev/null)"; then
  echo "Generating the ru_RU.UTF-8 locale"
  as_root localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
