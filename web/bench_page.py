#!/usr/bin/python3
"""How long the web page takes in headless Chromium on this machine: from opening the file to a form
whose button calculates, and one click with the 101 × 101 map drawn. Figures are printed, never judged.

bench_page.py PAGE [RUNS]
"""
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "tests"))
from conftest import Page, start_chromium  # noqa: E402

page_path = pathlib.Path(sys.argv[1]).resolve()
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
CASE = "NewN2Edit=1,5&NewCO2Edit=2&NewRoEdit=0,72"

driver = start_chromium("ru")
try:
    page = Page(driver, page_path)
    opened = []
    for _ in range(runs):
        page.open()
        opened.append(driver.execute_script("return window.deltaqReadyAt"))
    page.open(CASE)
    clicks = []
    for _ in range(runs):
        # From the press to the frame after the one that shows the new map.
        clicks.append(driver.execute_async_script(
            "const done = arguments[0], button = document.getElementById('CalcBtn');"
            "const before = document.querySelector('#map svg'), start = performance.now();"
            "button.click();"
            "(function frame() { requestAnimationFrame(() => {"
            "  if (document.querySelector('#map svg') === before) { frame(); return; }"
            "  requestAnimationFrame(() => done(performance.now() - start)); }); })();"))
finally:
    driver.quit()


def figures(values):
    return f"median {statistics.median(values):.0f} ms, min {min(values):.0f} ms, max {max(values):.0f} ms"


print(f"page: {page_path} ({page_path.stat().st_size / 1024:.0f} KiB)")
print(f"opening the file to a usable form, {runs} opens: {figures(opened)}")
print(f"one click with the 101 × 101 map redrawn, {runs} clicks: {figures(clicks)}")
