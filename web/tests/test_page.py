"""The web page in a real browser: the window's behaviour, its layout, the map, links and printing,
and its results against deltaq's, text for text."""
import base64
import os
import pathlib
import re
import subprocess
import sys
import urllib.parse

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.print_page_options import PrintOptions
from selenium.webdriver.support.wait import WebDriverWait

from conftest import Page

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "cli" / "tests"))
import deltaq_cases  # noqa: E402

CHANGED = deltaq_cases.typed(deltaq_cases.command_case("WorkedExample"))
WORKED_EXAMPLE = [text for _, text in deltaq_cases.command_case("WorkedExample").writes[-3:]]
CAPTION = 'ООО НПП "Велмора"'


def fill(page, texts):
    for name, text in texts.items():
        page.type(name, text)


def active_id(page):
    return page.driver.execute_script("return document.activeElement.id")


def count_calculations(page):
    page.driver.execute_script(
        "window.calculations = 0; const calculate = Module.calculate;"
        "Module.calculate = (...given) => { ++window.calculations; return calculate(...given); };")


@pytest.mark.parametrize("browser, expected", [("russian_browser", WORKED_EXAMPLE),
                                               ("english_browser", ["0.0894", "-30", "500"])])
def test_the_changed_composition_gives_the_worked_example_in_the_browsers_separator(request, browser, expected):
    page = Page(request.getfixturevalue(browser))
    page.open()
    fill(page, CHANGED)
    page.click_button()
    assert page.results() == expected
    assert page.message() is None


@pytest.mark.parametrize("case", deltaq_cases.COMMAND_CASES, ids=lambda case: case.name)
def test_the_cases_every_front_end_runs(page, case):
    """The results shown, and the box of an input error or of a fault, whose report ends with a
    period under the window's title."""
    fill(page, deltaq_cases.typed(case))
    page.click_button()
    shown = dict(case.writes[-3:])
    assert page.results() == [shown.get(name, "") for name in ("DeltaQEdit", "TEdit", "PEdit")]
    expected_box = {"results": None, "input error": ["Ошибка", case.message],
                    "fault": [CAPTION, case.message + "."]}[case.ends]
    assert page.message() == expected_box


def test_an_empty_field_shows_the_input_error_box_which_holds_the_page_until_ok(page):
    fill(page, {"NewN2Edit": "1,5", "NewCO2Edit": "2"})
    page.click_button()
    assert page.message() == ["Ошибка", "Введите данные для расчета!"]
    assert page.results() == ["", "", ""]

    # Neither the button nor a field takes input while the box is open.
    actions = ActionChains(page.driver)
    actions.move_to_element(page.element("NewRoEdit")).click().send_keys("0,72")
    actions.move_to_element(page.element("CalcBtn")).click().perform()
    assert page.text("NewRoEdit") == ""
    assert page.message() == ["Ошибка", "Введите данные для расчета!"]

    page.element("messageOk").click()
    assert page.message() is None
    page.type("NewRoEdit", "0,72")
    page.click_button()
    assert page.results() == WORKED_EXAMPLE


def test_a_corner_at_0_kelvin_shows_the_fault_report_after_the_corners_before_it(page):
    fill(page, CHANGED)
    page.type("T2Edit", "-273.15")
    page.click_button()
    assert page.message() == [CAPTION, "Floating point division by zero."]
    assert page.results() == WORKED_EXAMPLE  # (T1, P1) and (T1, P2) were written before (T2, P1) faulted
    page.element("messageOk").click()
    page.type("T2Edit", "40")
    page.click_button()
    assert page.message() is None and page.results() == WORKED_EXAMPLE


def test_the_controls_stand_where_the_window_table_puts_them(page, form_table):
    """Every control's box, and every label's caption across it, within a pixel of the table."""
    names = [control["name"] for control in form_table["controls"]]
    placed = page.driver.execute_script(
        "const client = document.getElementById('client').getBoundingClientRect();"
        "return [[client.width, client.height]].concat(arguments[0].map((name) => {"
        "  const control = document.getElementById(name), box = control.getBoundingClientRect();"
        "  const caption = document.createRange(); caption.selectNodeContents(control);"
        "  return [box.left - client.left, box.top - client.top, box.width, box.height,"
        "          caption.getBoundingClientRect().width]; }));", names)
    assert placed[0] == [form_table["clientWidth"], form_table["clientHeight"]]
    misplaced = []
    for control, (*box, caption_width) in zip(form_table["controls"], placed[1:]):
        wanted = [control["left"], control["top"], control["width"], control["height"]]
        if control["kind"] == "label":
            box.append(caption_width)
            wanted.append(control["width"])
        if any(abs(got - want) > 1 for got, want in zip(box, wanted)):
            misplaced.append(f"{control['name']}: {[round(v, 2) for v in box]} instead of {wanted}")
    assert misplaced == []


def test_screen_readers_find_labelled_fields_and_a_button(page, form_table):
    named = {c["name"]: (c["kind"], c["accessibleName"]) for c in form_table["controls"]
             if c["kind"] in ("edit", "button")}
    found = {name: (page.element(name).aria_role, page.element(name).accessible_name) for name in named}
    assert found == {name: ("textbox" if kind == "edit" else "button", spoken)
                     for name, (kind, spoken) in named.items()}


def test_a_screen_reader_hears_the_title_the_result_row_and_the_map_by_its_maximum(page):
    headings = page.driver.find_elements("css selector", "h1")
    assert [heading.accessible_name for heading in headings] == [CAPTION]
    fill(page, CHANGED)
    page.click_button()
    announcement = page.element("announcement")
    assert (announcement.aria_role, announcement.get_attribute("textContent")) == \
        ("status", "ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.")
    picture = page.driver.find_element("css selector", "#map svg")
    assert (picture.aria_role, picture.accessible_name) == \
        ("image", "Карта ΔQ по всему диапазону. " + page.element("gridRow").text)
    heard_labels = page.driver.execute_script(
        "return Array.from(document.querySelectorAll('#mark-labels text'))"
        ".filter((text) => !text.closest('[aria-hidden=\"true\"]')).map((text) => text.textContent)")
    assert sorted(heard_labels) == sorted(set(heard_labels)) and len(heard_labels) == 5

    page.type("NewRoEdit", "")
    page.click_button()
    assert announcement.get_attribute("textContent") == ""  # the error box speaks instead


AXE = pathlib.Path(os.environ.get("DELTAQ_AXE", "build-web/axe/node_modules/axe-core/axe.min.js"))


@pytest.mark.skipif(not AXE.exists(), reason="axe-core is not installed (make test-web installs it with npm)")
@pytest.mark.parametrize("screen", [None, {"width": 360, "height": 740, "deviceScaleFactor": 3, "mobile": True}],
                         ids=["desktop", "phone"])
def test_the_accessibility_audit_finds_nothing_but_the_buttons_red_caption(russian_browser, screen):
    """The caption's red on the button face is the window's own design, kept."""
    if screen:
        russian_browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", screen)
    try:
        page = Page(russian_browser)
        page.open(urllib.parse.urlencode(CHANGED))
        page.driver.execute_script(AXE.read_text())
        page.driver.set_script_timeout(60)
        violations = page.driver.execute_async_script(
            "const done = arguments[0];"
            "axe.run(document, {resultTypes: ['violations'], rules: {'target-size': {enabled: true}}})"
            ".then((result) => done(result.violations.map("
            "  (violation) => [violation.id, violation.nodes.map((node) => node.target.join(' '))])));")
    finally:
        russian_browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    assert violations == [["color-contrast", ["#CalcBtn > span"]]]


def test_the_field_with_the_focus_is_marked(page):
    outlines = page.driver.execute_script(
        "return ['T1Edit', 'T2Edit'].map((id) => getComputedStyle(document.getElementById(id)).outlineStyle)")
    assert outlines == ["dotted", "none"]


def test_tab_goes_round_the_eleven_input_fields_and_no_key_runs_the_command(page, form_table):
    order = [c["name"] for c in sorted((c for c in form_table["controls"] if c["kind"] == "edit" and not c["readOnly"]),
                                       key=lambda c: c["tabOrder"])]
    assert active_id(page) == order[0]
    assert page.driver.execute_script("const f = document.activeElement; return f.selectionStart == 0 && "
                                      "f.selectionEnd == f.value.length")
    visited = []
    for _ in order:
        ActionChains(page.driver).send_keys(Keys.TAB).perform()
        visited.append(active_id(page))
    assert visited == order[1:] + order[:1]
    ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    assert active_id(page) == order[-1]

    fill(page, CHANGED)
    count_calculations(page)
    page.element("NewRoEdit").send_keys(Keys.ENTER, " ", Keys.SPACE)
    assert page.driver.execute_script("return window.calculations") == 0
    assert page.results() == ["", "", ""]
    page.click_button()
    assert page.results() == WORKED_EXAMPLE
    assert active_id(page) == "NewRoEdit"  # the button took no focus


def test_the_button_runs_on_a_release_over_it_and_twice_for_a_double_click(page):
    fill(page, CHANGED)
    count_calculations(page)
    button, elsewhere = page.element("CalcBtn"), page.element("Label30")
    ActionChains(page.driver).move_to_element(button).click_and_hold().move_to_element(elsewhere).release().perform()
    assert page.driver.execute_script("return window.calculations") == 0
    (ActionChains(page.driver).move_to_element(button).click_and_hold().move_to_element(elsewhere)
     .move_to_element(button).release().perform())
    assert page.driver.execute_script("return window.calculations") == 1
    ActionChains(page.driver).move_to_element(button).double_click().perform()
    assert page.driver.execute_script("return window.calculations") == 3


def test_the_map_follows_each_calculation_and_a_link_reopens_the_case(page):
    fill(page, CHANGED)
    page.click_button()
    marks = page.driver.execute_script(
        "return Array.from(document.querySelectorAll('#map svg circle[id]'), (mark) => mark.id)")
    assert {"corner-T1P1", "corner-T1P2", "corner-T2P1", "corner-T2P2", "grid-maximum"} <= set(marks)
    assert page.element("cornerRow").text == "По углам: ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа."
    assert page.element("gridRow").text.startswith("По сетке 101 × 101: ΔQ, % = ")

    link = page.driver.current_url
    page.open(urllib.parse.urlsplit(link).fragment)
    assert {name: page.text(name) for name in CHANGED} == CHANGED
    assert page.results() == WORKED_EXAMPLE
    assert page.driver.execute_script("return document.querySelectorAll('#map svg circle[id]').length") == len(marks)


def fragment_of(page):
    return dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(page.driver.current_url).fragment,
                                       keep_blank_values=True))


@pytest.mark.parametrize("failing", [{"NewRoEdit": ""}, {"T2Edit": "-273.15"}], ids=["input error", "fault"])
def test_after_an_error_the_map_and_the_address_stay_with_the_case_shown_until_results(page, failing):
    fill(page, CHANGED)
    page.click_button()
    shown = page.driver.current_url
    page.driver.execute_script("window.mapShown = document.querySelector('#map svg')")
    fill(page, failing)
    page.click_button()
    page.element("messageOk").click()
    assert page.driver.current_url == shown
    assert page.element("staleNote").text == "Показан предыдущий расчет: последний закончился ошибкой."
    assert page.driver.execute_script("const map = document.querySelector('#map svg');"
                                      "return map === window.mapShown && getComputedStyle(map.parentNode).filter")\
        == "grayscale(1)"

    fill(page, {**CHANGED, "T2Edit": "20"})
    page.click_button()
    assert not page.element("staleNote").is_displayed()
    assert fragment_of(page) == {**{name: page.text(name) for name in deltaq_cases.FIELDS}, "T2Edit": "20"}


def test_a_link_that_shows_no_results_leaves_the_address_naming_what_the_screen_shows(page):
    page.open("NewN2Edit=1,5")  # the other changed texts empty: an input error
    page.element("messageOk").click()
    assert urllib.parse.urlsplit(page.driver.current_url).fragment == ""
    assert not page.element("staleNote").is_displayed()

    fill(page, CHANGED)
    page.click_button()
    shown = page.driver.current_url
    page.driver.execute_script("location.hash = 'T1Edit=' + '1'.repeat(1001)")
    WebDriverWait(page.driver, 5).until(lambda driver: page.element("linkNote").is_displayed())
    assert page.driver.current_url == shown


@pytest.mark.parametrize("t1, opened", [("-30," + "0" * 996, True), ("-30," + "0" * 997, False)],
                         ids=["1000 characters", "1001 characters"])
def test_a_link_with_a_text_longer_than_a_number_needs_is_refused_with_a_note(page, t1, opened):
    page.open(urllib.parse.urlencode({**CHANGED, "T1Edit": t1}))
    note = page.element("linkNote")
    if opened:
        assert page.text("T1Edit") == t1 and page.results() == WORKED_EXAMPLE
        assert not note.is_displayed()
    else:
        assert [page.text(name) for name in ("T1Edit", *CHANGED)] == ["-30", "", "", ""]
        assert page.results() == ["", "", ""]
        assert note.text == "Ссылка не открыта: текст поля «Температура, °C: от» в ней длиннее 1000 знаков."


def test_a_long_typed_text_is_kept_whole_and_cut_with_an_ellipsis_in_the_map_caption(page):
    fill(page, CHANGED)
    t1 = "-30," + "0" * 996
    page.driver.execute_script("document.getElementById('T1Edit').value = arguments[0]", t1)
    page.click_button()
    assert page.text("T1Edit") == t1 and page.results() == WORKED_EXAMPLE
    lines = page.driver.execute_script(
        "const picture = document.querySelector('#map svg');"
        "return Array.from(picture.querySelectorAll('#caption text'), (line) => {"
        "  const box = line.getBBox();"
        "  return [line.textContent, box.x + box.width <= picture.viewBox.baseVal.width]; })")
    first, *others = lines
    assert first[0].startswith("Температура от -30,000") and first[0].endswith("0…") and first[1]
    assert all(fits and not text.endswith("…") for text, fits in others)


@pytest.mark.parametrize("width, height, orientation", [(21.0, 29.7, "portrait"), (21.59, 27.94, "portrait"),
                                                         (21.0, 29.7, "landscape"), (21.59, 27.94, "landscape")],
                         ids=["A4", "Letter", "A4 landscape", "Letter landscape"])
def test_printing_gives_one_page_of_the_paper_chosen_holding_the_form_and_the_map(page, width, height, orientation):
    fill(page, CHANGED)
    page.click_button()
    options = PrintOptions()
    options.page_width, options.page_height, options.orientation = width, height, orientation
    options.shrink_to_fit = False  # a page too tall must not pass by being scaled down
    pdf = base64.b64decode(page.driver.print_page(options))
    assert pdf.count(b"/Type /Page") - pdf.count(b"/Type /Pages") == 1
    paper = [float(number) for number in re.search(rb"/MediaBox \[([^\]]*)\]", pdf)[1].split()[2:]]
    points = [size / 2.54 * 72 for size in (width, height)]
    wanted = points if orientation == "portrait" else points[::-1]
    assert all(abs(got - want) < 2 for got, want in zip(paper, wanted)), paper
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        shown = page.driver.execute_script(
            "return ['client', 'map'].map((id) => document.getElementById(id).getBoundingClientRect().height)")
    finally:
        page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    assert all(height > 100 for height in shown)


@pytest.mark.parametrize("width, height", [(360, 740), (412, 915)])
def test_on_a_phone_the_form_is_one_column_of_readable_touchable_controls_and_the_map_follows(
        russian_browser, width, height):
    russian_browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
    try:
        page = Page(russian_browser)
        page.open()
        controls = page.driver.execute_script(
            "return Array.from(document.getElementById('client').children)"
            ".filter((control) => getComputedStyle(control).display !== 'none').map((control) => {"
            "  const box = control.getBoundingClientRect();"
            "  return {name: control.id || control.textContent, left: box.left, right: box.right, top: box.top,"
            "          bottom: box.bottom, font: parseFloat(getComputedStyle(control).fontSize),"
            "          cut: control.scrollWidth > control.clientWidth + 1, field: control.tagName === 'INPUT',"
            "          touched: control.tagName === 'INPUT' || control.tagName === 'BUTTON'}; })")
        assert page.driver.execute_script("return document.documentElement.scrollWidth") <= width
        assert [c["name"] for c in controls if c["font"] < 16 or c["cut"] or c["left"] < 0 or c["right"] > width] == []
        assert [c["name"] for c in controls
                if c["touched"] and (c["right"] - c["left"] < 44 or c["bottom"] - c["top"] < 44)] == []
        overlapping = [(a["name"], b["name"]) for i, a in enumerate(controls) for b in controls[i + 1:]
                       if min(a["right"], b["right"]) - max(a["left"], b["left"]) > 0.5
                       and min(a["bottom"], b["bottom"]) - max(a["top"], b["top"]) > 0.5]
        assert overlapping == []
        # A temperature may be below zero, and some phones' decimal keypads have no minus sign.
        assert {name: page.element(name).get_attribute("inputmode") for name in ("T1Edit", "T2Edit", "P1Edit")} == {
            "T1Edit": "text", "T2Edit": "text", "P1Edit": "decimal"}
        assert all(page.element(name).get_attribute("inputmode") == "decimal" for name in CHANGED)

        fill(page, CHANGED)
        page.element("CalcBtn").click()
        assert page.results() == WORKED_EXAMPLE
        window, picture = page.driver.execute_script(
            "return ['window', 'map'].map((id) => { const b = document.getElementById(id).getBoundingClientRect();"
            " return [b.left, b.right, b.top, b.bottom]; })")
        assert picture[2] >= window[3] and picture[1] <= width
    finally:
        russian_browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


@pytest.mark.parametrize("width, height", [(360, 740), (412, 915)])
def test_on_a_phone_the_map_is_drawn_narrow_its_text_readable_none_cut_or_overlapping(russian_browser, width, height):
    russian_browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
    try:
        page = Page(russian_browser)
        page.open()
        fill(page, CHANGED)
        page.element("CalcBtn").click()
        assert page.results() == WORKED_EXAMPLE
        picture, texts = page.driver.execute_script(
            "const svg = document.querySelector('#map svg'), frame = svg.getBoundingClientRect();"
            "const scale = frame.width / svg.viewBox.baseVal.width;"
            "return [[frame.left, frame.right, frame.top, frame.bottom],"
            " Array.from(svg.querySelectorAll('text'))"
            ".filter((text) => !text.closest('[aria-hidden=\"true\"]')).map((text) => {"
            "  const box = text.getBoundingClientRect();"
            "  return {text: text.textContent, size: parseFloat(getComputedStyle(text).fontSize) * scale,"
            "          left: box.left, right: box.right, top: box.top, bottom: box.bottom}; })]")
        assert picture[1] - picture[0] >= width - 20 and picture[1] <= width
        assert [t["text"] for t in texts if t["size"] < 11] == []
        assert [t["text"] for t in texts if t["left"] < picture[0] or t["right"] > picture[1]
                or t["top"] < picture[2] or t["bottom"] > picture[3]] == []
        overlapping = [(a["text"], b["text"]) for i, a in enumerate(texts) for b in texts[i + 1:]
                       if min(a["right"], b["right"]) - max(a["left"], b["left"]) > 0.5
                       and min(a["bottom"], b["bottom"]) - max(a["top"], b["top"]) > 0.5]
        assert overlapping == []
    finally:
        russian_browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


@pytest.mark.parametrize("reach, directive", [
    ("fetch('https://example.com/').catch(() => {})", "connect-src"),
    ("new WebSocket('wss://example.com/')", "connect-src"),
    ("new Image().src = 'https://example.com/a.png'", "img-src"),
    ("document.head.append(Object.assign(document.createElement('script'), {src: 'https://example.com/a.js'}))",
     "script-src-elem"),
    ("document.head.append(Object.assign(document.createElement('link'),"
     " {rel: 'stylesheet', href: 'https://example.com/a.css'}))", "style-src-elem"),
], ids=["fetch", "socket", "image", "script", "style sheet"])
def test_the_browser_refuses_the_page_any_network_request(page, reach, directive):
    refused = page.driver.execute_async_script(
        "const done = arguments[0], refused = [];"
        "document.addEventListener('securitypolicyviolation', (event) => refused.push(event.effectiveDirective));"
        f"try {{ {reach}; }} catch (error) {{}}"
        "setTimeout(() => done(refused), 300);")
    assert refused == [directive]


def test_the_page_itself_needs_nothing_its_policy_refuses(russian_browser):
    russian_browser.get_log("browser")  # what earlier tests left
    page = Page(russian_browser)
    page.open(urllib.parse.urlencode(CHANGED))
    assert page.results() == WORKED_EXAMPLE
    assert [entry["message"] for entry in russian_browser.get_log("browser")
            if "Content Security Policy" in entry["message"]] == []


def deltaq_run(deltaq, arguments):
    done = subprocess.run([deltaq] + arguments, capture_output=True, env={"LC_ALL": "C.UTF-8"})
    return done.stdout.decode(), done.stderr.decode()


def test_cases_through_the_page_agree_with_deltaq_text_for_text(page, deltaq):
    cases = deltaq_cases.cases(300)
    page.driver.set_script_timeout(300)
    results = page.driver.execute_script(
        "return arguments[0].map((texts) => { const r = Module.calculate(texts, 860);"
        " return [r.events, r.fault, r.corners]; })",
        [dict(zip(deltaq_cases.FIELDS, case)) for case in cases])
    differences = []
    for case, (events, fault, corners) in zip(cases, results):
        writes = "".join(f"{e['field']}={e['text']}\n" for e in events if "field" in e)
        message = fault or next((e["text"] for e in events if "caption" in e), None)
        page_texts = (writes + corners, f"{message}\n" if message else "")
        fields = [f"{name}={text}" for name, text in zip(deltaq_cases.FIELDS, case)]
        deltaq_texts = deltaq_run(deltaq, ["--trace", "--corners", "--sep", ","] + fields)
        if page_texts != deltaq_texts:
            differences.append(f"{case}:\n  page:   {page_texts}\n  deltaq: {deltaq_texts}")
    assert differences == []


def test_the_map_is_deltaqs_map_byte_for_byte(page, deltaq, tmp_path):
    for case in deltaq_cases.BOUNDARIES[:5]:
        texts = dict(zip(deltaq_cases.FIELDS, case))
        page_map = page.driver.execute_script("const m = Module.calculate(arguments[0], 860).map; return m && m.svg;",
                                              texts)
        path = tmp_path / "map.svg"
        deltaq_run(deltaq, ["--sep", ",", "--map", str(path)] + [f"{name}={text}" for name, text in texts.items()])
        assert page_map == (path.read_text(encoding="utf-8") if path.exists() else None), case
        path.unlink(missing_ok=True)
