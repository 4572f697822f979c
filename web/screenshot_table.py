#!/usr/bin/python3
"""A PNG of the web page's table area in headless Chromium, its language Russian: a year of monthly
gas analyses pasted as a spreadsheet copies them, one month without its density, with the chart.

screenshot_table.py PAGE OUTPUT.png
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "tests"))
from conftest import Page, start_chromium  # noqa: E402

MONTHS = ["январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь", "октябрь", "ноябрь",
          "декабрь"]
ANALYSES = [("1,52", "2,01", "0,7204"), ("1,48", "1,95", "0,7189"), ("1,61", "2,10", "0,7231"),
            ("1,70", "2,22", "0,7262"), ("1,66", "2,18", "0,7250"), ("1,59", "2,05", "0,7217"),
            ("1,44", "1,90", "0,7175"), ("1,39", "1,86", "0,7160"), ("1,47", "", "0,7183"),
            ("1,55", "2,03", "0,7210"), ("1,63", "2,12", "0,7238"), ("1,58", "2,07", "0,7221")]
TEXT = "Дата\tN2 новый\tCO2 новый\tρ новая\r\n" + "".join(
    f"{month} 2026\t{n2}\t{co2}\t{ro}\r\n" for month, (n2, co2, ro) in zip(MONTHS, ANALYSES))

page_path, output = sys.argv[1:]
driver = start_chromium("ru", width=1420, height=1400)
try:
    page = Page(driver, pathlib.Path(page_path).resolve())
    page.open()
    driver.execute_async_script(
        "const done = arguments[1], status = document.getElementById('tableStatus');"
        "const data = new DataTransfer(); data.setData('text/plain', arguments[0]);"
        "document.getElementById('tablePaste').dispatchEvent("
        "  new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));"
        "(function wait() { status.textContent ? done() : setTimeout(wait, 10); })();", TEXT)
    page.element("tableArea").screenshot(output)
finally:
    driver.quit()
print(output)
