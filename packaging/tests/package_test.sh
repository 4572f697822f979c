#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a scratch folder and checks that
# it holds and declares what an installed desktop program needs.
set -euo pipefail
# Usage: package_test.sh BUILD_DIR APP_ID VERSION GUI_NAME
build_dir=$1
app_id=$2
version=$3
gui_name=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$scratch" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" >/dev/null)
package=$(ls "$scratch"/out/*.deb)
dpkg-deb -x "$package" "$scratch/root"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for file in "usr/bin/$gui_name" usr/bin/deltaq \
            "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
            usr/share/man/man1/deltaq.1.gz "usr/share/man/man1/$gui_name.1.gz" usr/share/man/ru/man1/deltaq.1.gz \
            usr/share/locale/ru/LC_MESSAGES/deltaq.mo \
            usr/share/doc/deltaq/copyright usr/share/doc/deltaq/changelog.gz \
            "usr/share/icons/hicolor/32x32/apps/$app_id.png" "usr/share/icons/hicolor/256x256/apps/$app_id.png"; do
  [ -e "$scratch/root/$file" ] || fail "missing $file"
done
[ -x "$scratch/root/usr/bin/$gui_name" ] || fail "$gui_name is not executable"

depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation2; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

recommends=$(dpkg-deb -f "$package" Recommends)
for wanted in qt6-wayland qt6-translations-l10n; do
  grep -q "$wanted" <<<"$recommends" || fail "Recommends lacks $wanted: $recommends"
done

# Debian's own checks, every error and warning a failure (CI runs as root, which lintian refuses
# unless told).
lintian_options=(--fail-on error,warning)
[ "$(id -u)" -eq 0 ] && lintian_options+=(--allow-root)
lintian "${lintian_options[@]}" "$package" || fail "lintian found errors or warnings"

"$scratch/root/usr/bin/deltaq" --version | grep -qxF "deltaq $version" || fail "the packaged deltaq does not run"
# The catalogue is found beside the program wherever the package is unpacked.
[[ "$(env -i LC_ALL=ru_RU.UTF-8 "$scratch/root/usr/bin/deltaq" --help)" == "Использование: deltaq "* ]] \
  || fail "the packaged deltaq does not speak Russian under a Russian locale"
desktop-file-validate "$scratch/root/usr/share/applications/$app_id.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null \
  || fail "metainfo invalid"
grep -qx "Exec=$gui_name" "$scratch/root/usr/share/applications/$app_id.desktop" || fail "Exec is not $gui_name"
[ "$(identify -format %wx%h "$scratch/root/usr/share/icons/hicolor/64x64/apps/$app_id.png")" = 64x64 ] \
  || fail "the 64 pixel icon has another size"

# The Python module, when the build made one: in Debian's module folder, passing its tests there.
if compgen -G "$build_dir/deltaq.cpython-*.so" >/dev/null; then
  module_dir=$scratch/root/usr/lib/python3/dist-packages
  compgen -G "$module_dir/deltaq.cpython-*.so" >/dev/null || fail "missing the Python module"
  for needed in python3 python3-numpy; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
  done
  # A module built with the sanitizers loads only with their runtime preloaded, as its own test does.
  # The libraries are read whole first: grep -q would stop reading early, and ldd, cut off, would
  # fail the pipeline.
  libraries=$(ldd "$module_dir"/deltaq.cpython-*.so)
  if ! grep -q libasan <<<"$libraries"; then
    PYTHONPATH=$module_dir /usr/bin/python3 -m pytest -q -p no:cacheprovider -W error \
      "$(dirname "$0")/../../python/tests" >"$scratch/pytest.log" 2>&1 ||
      fail "the packaged Python module fails its tests: $(tail -n 20 "$scratch/pytest.log")"
  fi
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
