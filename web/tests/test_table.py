"""The page's table area in a real browser: rows pasted through the clipboard and CSV files dropped
on the page, their results against deltaq's --batch text for text, the table copied back and saved."""
import base64
import csv
import os
import pathlib
import subprocess
import sys

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.wait import WebDriverWait

from conftest import Page

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "cli" / "tests"))
import deltaq_cases  # noqa: E402

RESULT_HEADERS = ["ΔQ, %", "t, °C", "p, кПа", "Сообщение"]


def batch_results(deltaq, cases, separator=","):
    """deltaq --batch's ΔQ, t, p and message for each case of eleven texts, as the table shows them."""
    lines = "".join(";".join(case) + "\n" for case in cases)
    done = subprocess.run([deltaq, "--batch", "--sep", separator], input=lines.encode(), capture_output=True,
                          env={"LC_ALL": "C.UTF-8"})
    results = []
    for line in done.stdout.decode().splitlines():
        kind, rest = line.split(";", 1)
        if kind == "ok":
            results.append(rest.split(";") + [""])
        else:  # "error;line N: message" or "fault;message"
            results.append(["", "", "", rest.split(": ", 1)[1] if kind == "error" else rest])
    assert len(results) == len(cases)
    return results


def spreadsheet_text(rows):
    """Rows as a spreadsheet puts copied cells on the clipboard: a cell holding a tab, a line break
    or a quote quoted, its quotes doubled."""
    def cell(text):
        return '"' + text.replace('"', '""') + '"' if any(c in text for c in '\t\r\n"') else text
    return "".join("\t".join(cell(text) for text in row) + "\r\n" for row in rows)


def window_texts(page, changes):
    for name, text in changes.items():
        page.type(name, text)
    return {name: page.text(name) for name in deltaq_cases.FIELDS}


def wait_for_status(page):
    WebDriverWait(page.driver, 120, poll_frequency=0.05).until(lambda driver: page.element("tableStatus").text)
    return page.element("tableStatus").text


def paste(page, text):
    """Puts the text on the clipboard and presses Ctrl+V in the table's paste field."""
    page.driver.execute_cdp_cmd("Browser.grantPermissions",
                                {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    page.driver.execute_async_script(
        "navigator.clipboard.writeText(arguments[0]).then(arguments[1], (error) => arguments[1](String(error)))", text)
    (ActionChains(page.driver).click(page.element("tablePaste"))
     .key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform())
    return wait_for_status(page)


def drop(page, name, contents):
    """Drops a file with those bytes on the page, as a file manager would."""
    page.driver.execute_script(
        "const bytes = Uint8Array.from(atob(arguments[1]), (c) => c.charCodeAt(0));"
        "const transfer = new DataTransfer();"
        "transfer.items.add(new File([bytes], arguments[0], {type: 'text/csv'}));"
        "document.getElementById('window').dispatchEvent("
        "  new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));",
        name, base64.b64encode(contents).decode())
    return wait_for_status(page)


def shown_table(page):
    """The header and every row of the table as shown, scrolled through from top to bottom."""
    header = page.driver.execute_script(
        "return Array.from(document.querySelectorAll('#tableRows thead th'), (cell) => cell.textContent)")
    rows = {}
    while True:
        in_view, at_end = page.driver.execute_script(
            "const box = document.getElementById('tableScroll');"
            "const rows = Array.from(document.querySelectorAll('#tableRows tbody tr[aria-rowindex]'), (row) =>"
            "  [Number(row.getAttribute('aria-rowindex')), Array.from(row.cells, (cell) => cell.textContent)]);"
            "const atEnd = box.scrollTop + box.clientHeight >= box.scrollHeight - 1;"
            "box.scrollTop += box.clientHeight;"
            "return [rows, atEnd];")
        rows.update({index: cells for index, cells in in_view})
        if at_end:
            break
        page.driver.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
    assert sorted(rows) == list(range(2, len(rows) + 2)), "rows missing from the view"
    return header, [rows[index] for index in sorted(rows)]


def copied_text(page):
    page.element("tableCopy").click()
    WebDriverWait(page.driver, 10).until(lambda driver: "скопирована" in page.element("tableStatus").text)
    return page.driver.execute_async_script("navigator.clipboard.readText().then(arguments[0])")


CASES = deltaq_cases.cases(60)
WINDOW_CHANGES = {"T2Edit": "20", "NewRoEdit": "0,72"}
# A table as an engineer keeps it: a date, the changed composition's columns by the names users
# give them, the density taken from the window; one row with a text missing, one with a label
# holding a tab and quotes.
HEADED = [["Дата", "NewN2", "newco2edit"],
          ["январь", "1,5", "2"],
          ["февраль", "2,36", ""],
          ['март "А"\tконец', "4,77", "3,44"]]


def headed_cases(window):
    return [[window[name] for name in deltaq_cases.FIELDS[:8]] + [row[1], row[2], window["NewRoEdit"]]
            for row in HEADED[1:]]


def test_pasted_rows_without_a_header_show_deltaqs_batch_results(page, deltaq, form_table):
    status = paste(page, spreadsheet_text(CASES))
    results = batch_results(deltaq, CASES)
    failed = sum(1 for result in results if result[3])
    assert status == f"Рассчитано строк: {len(CASES)}, из них без результата: {failed}."
    header, rows = shown_table(page)
    captions = {c["name"]: c["accessibleName"] for c in form_table["controls"]}
    assert header == [captions[name] for name in deltaq_cases.FIELDS] + RESULT_HEADERS
    assert rows == [case + result for case, result in zip(CASES, results)]


def test_pasted_rows_with_a_header_take_the_other_fields_from_the_window(page, deltaq):
    window = window_texts(page, WINDOW_CHANGES)
    assert paste(page, spreadsheet_text(HEADED)) == "Рассчитано строк: 3, из них без результата: 1."
    header, rows = shown_table(page)
    assert header == HEADED[0] + RESULT_HEADERS
    assert rows == [row + result for row, result in zip(HEADED[1:], batch_results(deltaq, headed_cases(window)))]
    assert rows[1][-4:] == ["", "", "", "Введите данные для расчета!"]


def test_the_table_is_copied_back_with_its_results_as_a_spreadsheet_pastes_it(page, deltaq):
    window = window_texts(page, WINDOW_CHANGES)
    paste(page, spreadsheet_text(HEADED))
    results = batch_results(deltaq, headed_cases(window))
    assert copied_text(page) == spreadsheet_text([HEADED[0] + RESULT_HEADERS] +
                                                 [row + result for row, result in zip(HEADED[1:], results)])


@pytest.mark.parametrize("browser, separator", [("russian_browser", ","), ("english_browser", ".")])
def test_the_table_is_saved_as_csv_with_a_byte_order_mark_and_the_pages_decimal_separator(
        request, deltaq, tmp_path, browser, separator):
    page = Page(request.getfixturevalue(browser))
    page.open()
    page.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(tmp_path)})
    window = window_texts(page, WINDOW_CHANGES)
    paste(page, spreadsheet_text(HEADED))
    page.element("tableSave").click()
    saved = tmp_path / "Таблица ΔQ.csv"
    WebDriverWait(page.driver, 10).until(lambda driver: saved.exists())
    results = batch_results(deltaq, headed_cases(window), separator)
    assert results[0][0] == ("0.0894" if separator == "." else "0,0894")

    def line(cells):
        return ";".join('"' + c.replace('"', '""') + '"' if any(s in c for s in ';"\t') else c for c in cells)
    expected = "\ufeff" + "".join(line(cells) + "\r\n" for cells in
                                  [HEADED[0] + RESULT_HEADERS] + [r + s for r, s in zip(HEADED[1:], results)])
    assert saved.read_bytes() == expected.encode("utf-8")


def test_a_dropped_csv_of_russian_excel_is_calculated(page, deltaq):
    """Windows-1251, ';', CRLF and the decimal comma, with a meter column carried through."""
    rows = [["Счетчик", "Плотность", "N2Edit", "CO2Edit"], ["№ 1", "0,6991", "2,36", "0,43"],
            ["№ 2", "0,7311", "4,77", "3,44"]]
    contents = "".join(";".join(row) + "\r\n" for row in rows).encode("cp1251")
    window = window_texts(page, {"NewN2Edit": "1,5", "NewCO2Edit": "2", "NewRoEdit": "0,72"})
    assert drop(page, "показания.csv", contents) == "Рассчитано строк: 2, все с результатом."
    cases = [[window[name] for name in deltaq_cases.FIELDS[:5]] + [row[2], row[3], row[1]] +
             [window[name] for name in deltaq_cases.FIELDS[8:]] for row in rows[1:]]
    header, shown = shown_table(page)
    assert header == rows[0] + RESULT_HEADERS
    assert shown == [row + result for row, result in zip(rows[1:], batch_results(deltaq, cases))]


@pytest.mark.parametrize("contents, message", [
    (b"", "В таблице нет ни одной строки."),
    (b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "Это не таблица CSV, а файл PNG."),
    ("NewN2Edit;NewCO2Edit\r\n".encode(), "Под строкой заголовков нет ни одной строки для расчета."),
    ("NewN2Edit;newn2\r\n1;2\r\n".encode(), "Столбец «newn2» называет поле, которое уже названо столбцом левее."),
    ("NewN2Edit;ΔQ, %\r\n1;2\r\n".encode(), "Столбец «ΔQ, %» называет результат расчета, а не исходные данные."),
    ('NewN2Edit;Дата\r\n1;"январь\r\n2;февраль\r\n'.encode(),
     "Кавычка, открытая в строке 2, не закрыта до конца таблицы."),
], ids=["empty", "image", "header alone", "field twice", "result column", "quote never closed"])
def test_a_file_that_is_not_a_table_gets_a_message_and_no_rows(page, contents, message):
    paste(page, spreadsheet_text(HEADED))
    assert drop(page, "таблица.csv", contents) == message
    assert not page.element("tableScroll").is_displayed()
    assert not page.element("tableCopy").is_enabled() and not page.element("tableSave").is_enabled()


def test_a_file_too_big_for_the_page_is_left_to_deltaq(page):
    page.driver.execute_script(
        "const transfer = new DataTransfer();"
        "transfer.items.add(new File([new Uint8Array(64 * 1024 * 1024 + 1)], 'big.csv'));"
        "document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true}));")
    assert wait_for_status(page) == "Таблица больше 64 МБ: ее рассчитает программа deltaq (deltaq --table ФАЙЛ)."


def test_the_chart_beside_the_table_is_deltaqs_chart_of_the_same_table(page, deltaq, tmp_path):
    window = window_texts(page, WINDOW_CHANGES)
    paste(page, spreadsheet_text(HEADED))
    table = tmp_path / "table.csv"
    with open(table, "w", encoding="utf-8", newline="") as file:
        csv.writer(file, delimiter=";").writerows(HEADED)
    chart = tmp_path / "chart.svg"
    subprocess.run([deltaq, "--sep", ",", "--table", str(table), "--chart", str(chart)] +
                   [f"{name}={text}" for name, text in window.items()], capture_output=True, env={"LC_ALL": "C.UTF-8"})
    shown, drawn = page.driver.execute_script(
        "const picture = document.querySelector('#tableChart svg').cloneNode(true);"
        "const named = [picture.getAttribute('role'), picture.getAttribute('aria-label')];"
        "picture.removeAttribute('role'); picture.removeAttribute('aria-label');"
        "const serialize = (node) => new XMLSerializer().serializeToString(node);"
        "const drawn = new DOMParser().parseFromString(arguments[0], 'image/svg+xml').documentElement;"
        "return [[...named, serialize(picture)], serialize(drawn)];", chart.read_text(encoding="utf-8"))
    assert shown == ["img", "График ΔQ, % по строкам таблицы", drawn]
    assert page.driver.execute_script("return document.querySelectorAll('#tableChart #bars > *').length") == 2


AXE = pathlib.Path(os.environ.get("DELTAQ_AXE", "build-web/axe/node_modules/axe-core/axe.min.js"))


@pytest.mark.skipif(not AXE.exists(), reason="axe-core is not installed (make test-web installs it with npm)")
@pytest.mark.parametrize("screen", [None, {"width": 360, "height": 740, "deviceScaleFactor": 3, "mobile": True}],
                         ids=["desktop", "phone"])
def test_the_accessibility_audit_finds_nothing_in_a_table_with_its_chart(russian_browser, screen):
    if screen:
        russian_browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", screen)
    try:
        page = Page(russian_browser)
        page.open()
        paste(page, spreadsheet_text(HEADED))
        page.driver.execute_script(AXE.read_text())
        page.driver.set_script_timeout(60)
        violations = page.driver.execute_async_script(
            "const done = arguments[0];"
            "axe.run('#tableArea', {resultTypes: ['violations'], rules: {'target-size': {enabled: true}}})"
            ".then((result) => done(result.violations.map("
            "  (violation) => [violation.id, violation.nodes.map((node) => node.target.join(' '))])));")
    finally:
        russian_browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    assert violations == []
