#!/usr/bin/python3
"""A PNG of the web page in headless Chromium, its language Russian, with a case calculated.

screenshot.py PAGE OUTPUT.png [FIELD=TEXT...]   (the fields of the case; without them the page as opened)
"""
import pathlib
import sys
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "tests"))
from conftest import Page, start_chromium  # noqa: E402

page_path, output, *fields = sys.argv[1:]
driver = start_chromium("ru", width=1420, height=870)
try:
    page = Page(driver, pathlib.Path(page_path).resolve())
    page.open(urllib.parse.urlencode([tuple(field.split("=", 1)) for field in fields]))
    driver.save_screenshot(output)
finally:
    driver.quit()
print(output)
