#!/usr/bin/python3
"""How long the page's table area takes in headless Chromium on this machine: from pasting 10 000
rows to all of them calculated and shown with the chart, and the longest the page went without
answering meanwhile. Figures are printed, never judged.

bench_table.py PAGE [RUNS]
"""
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "tests"))
from conftest import Page, start_chromium  # noqa: E402

page_path = pathlib.Path(sys.argv[1]).resolve()
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
ROWS = 10000
# Eleven texts per row, the new composition varying so that every row is a calculation of its own.
TEXT = "".join(f"-30\t40\t300\t500\t100\t0,12\t1,01\t0,6833\t{0.5 + k % 997 / 100:.2f}"
               f"\t{1 + k % 89 / 100:.2f}\t0,72\r\n" for k in range(ROWS))

driver = start_chromium("ru")
try:
    page = Page(driver, page_path)
    pastes, stalls = [], []
    for _ in range(runs):
        page.open()  # a fresh page each time: the first paste also pays for compiling the core's code
        # From the paste to the frame that shows the finished table; the longest gap between frames
        # meanwhile is how long the page stood still.
        took, stall = driver.execute_async_script(
            "const done = arguments[1], status = document.getElementById('tableStatus');"
            "const data = new DataTransfer(); data.setData('text/plain', arguments[0]);"
            "let last = performance.now(), stall = 0;"
            "const start = performance.now();"
            "document.getElementById('tablePaste').dispatchEvent("
            "  new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));"
            "(function frame() { requestAnimationFrame(() => {"
            "  const now = performance.now(); stall = Math.max(stall, now - last); last = now;"
            "  if (status.textContent === '') { frame(); return; }"
            "  requestAnimationFrame(() => done([performance.now() - start, stall])); }); })();", TEXT)
        pastes.append(took)
        stalls.append(stall)
finally:
    driver.quit()


def figures(values):
    return f"median {statistics.median(values):.0f} ms, min {min(values):.0f} ms, max {max(values):.0f} ms"


print(f"pasting {ROWS} rows to all calculated and shown with the chart, {runs} fresh pages: {figures(pastes)};"
      f" longest the page stood still: {figures(stalls)}")
