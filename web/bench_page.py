#!/usr/bin/python3
"""How long the web page takes in headless Chromium on this machine: from opening the file to a form
whose button calculates, with the layouts that took, on a desktop screen and on a phone's, and one
click with the 101 × 101 map drawn, the first after opening apart. Figures are printed, never judged.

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

PHONE = {"width": 360, "height": 740, "deviceScaleFactor": 3, "mobile": True}


def openings(page):
    """The times to a usable form, and the layouts each opening made and their time in ms."""
    times, layouts, layout_times = [], [], []
    for _ in range(runs):
        page.open()
        times.append(page.driver.execute_script("return window.deltaqReadyAt"))
        metrics = {m["name"]: m["value"] for m in page.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
        layouts.append(metrics["LayoutCount"])
        layout_times.append(metrics["LayoutDuration"] * 1000)
    return times, layouts, layout_times


def timed_click(driver):
    """From the press to the frame after the one that shows the new map, in ms."""
    return driver.execute_async_script(
        "const done = arguments[0], button = document.getElementById('CalcBtn');"
        "const before = document.querySelector('#map svg'), start = performance.now();"
        "button.click();"
        "(function frame() { requestAnimationFrame(() => {"
        "  if (document.querySelector('#map svg') === before) { frame(); return; }"
        "  requestAnimationFrame(() => done(performance.now() - start)); }); })();")


driver = start_chromium("ru")
try:
    driver.execute_cdp_cmd("Performance.enable", {})
    page = Page(driver, page_path)
    opened = openings(page)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
    opened_on_phone = openings(page)
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    first_clicks = []
    for _ in range(runs):
        page.open()
        driver.execute_script("for (const [name, text] of new URLSearchParams(arguments[0]))"
                              " document.getElementById(name).value = text;", CASE)
        first_clicks.append(timed_click(driver))
    page.open(CASE)
    clicks = [timed_click(driver) for _ in range(runs)]
finally:
    driver.quit()


def figures(values):
    return f"median {statistics.median(values):.0f} ms, min {min(values):.0f} ms, max {max(values):.0f} ms"


print(f"page: {page_path} ({page_path.stat().st_size / 1024:.0f} KiB)")
for screen, (times, layouts, layout_times) in (("desktop", opened), ("360 × 740 phone", opened_on_phone)):
    print(f"opening the file to a usable form on a {screen} screen, {runs} opens: {figures(times)};"
          f" layouts: median {statistics.median(layouts):.0f}, taking {figures(layout_times)}")
print(f"the first click after opening, its map drawn, {runs} opens: {figures(first_clicks)}")
print(f"one click with the 101 × 101 map redrawn, {runs} clicks: {figures(clicks)}")
