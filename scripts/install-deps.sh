#!/usr/bin/env bash
# Installs, from Debian 12's packages, everything the build, the tests and the program need,
# skipping what is already there. Uses sudo when not run as root.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  g++ make cmake libgtest-dev libgmock-dev libbenchmark-dev
  # the window: Qt 6 Widgets and Qt Test, its platform plugins, fonts metric-compatible with the layout's
  qt6-base-dev qt6-qpa-plugins fonts-liberation2 libx11-dev
  # the toolkit's own Russian texts, and its Wayland platform
  qt6-translations-l10n qt6-wayland
  # assistive technology: the accessibility bus and its Python client, on a private session bus
  at-spi2-core python3-pyatspi dbus
  # a display for running and looking at the window without a desktop
  xvfb xauth x11-utils imagemagick
  # installing the program: package building and the validators of its desktop files
  dpkg-dev appstream desktop-file-utils lintian
  # the Python module: Debian's Python with numpy, pybind11, pytest, and matplotlib for its README example
  python3-dev python3-numpy python3-pytest pybind11-dev python3-pybind11 python3-matplotlib
  # the Russian locale the decimal-separator tests run under
  locales
  # the Windows program: the MinGW-w64 cross compiler (posix threads), Wine to run it and its tests,
  # NSIS for its installer, GoogleTest's sources to build for it
  g++-mingw-w64-x86-64-posix wine wine64 nsis googletest
  # benchmarks of whole processes, and the fuzzers' compiler with libFuzzer and the sanitizer runtimes
  hyperfine clang-14 libclang-rt-14-dev
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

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

if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
  echo "Generating the ru_RU.UTF-8 locale"
  as_root localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
