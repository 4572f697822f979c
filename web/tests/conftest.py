"""The built page opened in headless Chromium, one browser per language of the user.

DELTAQ_PAGE names the page, DELTAQ_FORM_JSON the window's table beside it and DELTAQ_CLI the deltaq
its cases are compared with (make test-web sets all three).
"""
import json
import os
import pathlib

import pytest
from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.chrome.service import Service

PAGE = pathlib.Path(os.environ.get("DELTAQ_PAGE", "build-web/deltaq.html")).resolve()


def start_chromium(language, width=1400, height=1000):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--force-device-scale-factor=1", f"--lang={language}", f"--window-size={width},{height}"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Page:
    """The page in one browser: opened afresh, its fields typed into and its button clicked."""

    def __init__(self, driver, path=PAGE):
        self.driver = driver
        self.path = path

    def open(self, fragment=""):
        self.driver.get("about:blank")  # so that an address differing only in its fragment loads anew
        self.driver.get(self.path.as_uri() + (f"#{fragment}" if fragment else ""))
        self.driver.execute_async_script(
            "const done = arguments[0];"
            "(function wait() { window.deltaqReadyAt ? done() : setTimeout(wait, 10); })();")

    def element(self, name):
        return self.driver.find_element("id", name)

    def text(self, name):
        return self.element(name).get_attribute("value")

    def type(self, name, text):
        field = self.element(name)
        field.clear()
        field.send_keys(text)

    def click_button(self):
        ActionChains(self.driver).move_to_element(self.element("CalcBtn")).click().perform()

    def results(self):
        return [self.text(name) for name in ("DeltaQEdit", "TEdit", "PEdit")]

    def message(self):
        """The message box's caption and text while it is open, else None."""
        return self.driver.execute_script(
            "const box = document.getElementById('messageBox');"
            "return box.open ? [document.getElementById('messageCaption').textContent,"
            " document.getElementById('messageText').textContent] : null;")


@pytest.fixture(scope="session")
def russian_browser():
    driver = start_chromium("ru")
    yield driver
    driver.quit()


@pytest.fixture(scope="session")
def english_browser():
    driver = start_chromium("en-US")
    yield driver
    driver.quit()


@pytest.fixture
def page(russian_browser):
    opened = Page(russian_browser)
    opened.open()
    return opened


@pytest.fixture(scope="session")
def form_table():
    return json.loads(pathlib.Path(os.environ.get("DELTAQ_FORM_JSON", "build-web/form.json")).read_text())


@pytest.fixture(scope="session")
def deltaq():
    return str(pathlib.Path(os.environ.get("DELTAQ_CLI", "build/cli/deltaq")).resolve())
