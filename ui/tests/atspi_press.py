"""A screen reader's view of deltaq-gui: finds the application by name on the accessibility bus,
checks what it shows of the window, types the changed composition through the EditableText
interface, presses the button by its action and reads the result."""
import os
import pathlib
import sys
import time

import pyatspi

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "cli" / "tests"))
import deltaq_cases  # noqa: E402

WORKED_EXAMPLE = deltaq_cases.command_case("WorkedExample")
APP_NAME = sys.argv[1]  # the installed name of the window program
APP_PID = int(sys.argv[2])  # its process: a program that has ended will not appear
TITLE = 'ООО НПП "Велмора"'


def wait_for(what, find, seconds=40):  # generous: CI machines run many tests at once
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        if not running(APP_PID):
            sys.exit(f"FAIL: the program ended before {what} appeared")
        time.sleep(0.1)
    sys.exit(f"FAIL: {what} did not appear within {seconds} s")


def running(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == APP_NAME:
            return app
    return None


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main():
    app = wait_for(f"the application {APP_NAME!r}", application)
    frame = wait_for("the main window", lambda: next(iter(app), None))
    failures = []
    if frame.getRole() != pyatspi.ROLE_FRAME or frame.name != TITLE:
        failures.append(f"main window: {frame.getRoleName()} {frame.name!r}")

    controls = list(descendants(frame))
    by_name = {node.name: node for node in controls}
    fillers = [node for node in controls if node.getRole() == pyatspi.ROLE_FILLER]
    unnamed_text = [node for node in controls if node.getRole() == pyatspi.ROLE_LABEL and not node.name]
    if fillers or unnamed_text:
        failures.append(f"{len(fillers)} filler objects, {len(unnamed_text)} unnamed labels")
    separators = [node for node in controls if node.getRole() == pyatspi.ROLE_SEPARATOR]
    if len(separators) != 7 or any(node.name for node in separators):
        failures.append(f"the bevels: {[node.name for node in separators]}")
    for caption in ("N₂ :", "CO₂ :", "ρ, кг/м³ :", "ΔQ, % ="):
        label = by_name.get(caption)
        if label is None or label.getRole() != pyatspi.ROLE_LABEL:
            failures.append(f"no label read as {caption!r}")

    typed = deltaq_cases.typed(WORKED_EXAMPLE)
    for name, field in (("Состав газа измененный: N₂", "NewN2Edit"),
                        ("Состав газа измененный: CO₂", "NewCO2Edit"),
                        ("Состав газа измененный: ρ, кг/м³", "NewRoEdit")):
        by_name[name].queryEditableText().setTextContents(typed.pop(field))
    if typed:
        failures.append(f"the worked example types fields this screen reader does not: {typed}")

    button = by_name["Расчет погрешности"]
    if button.getRole() != pyatspi.ROLE_PUSH_BUTTON:
        failures.append(f"the button is a {button.getRoleName()}")
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if names != ["press"] and names != ["Press"]:
        failures.append(f"the button's actions: {names}")
    action.doAction(0)

    result = by_name["ΔQ, %"]
    deadline = time.monotonic() + 10
    expected = dict(WORKED_EXAMPLE.writes)["DeltaQEdit"]  # the last write of a field stays
    while text_of(result) != expected and time.monotonic() < deadline:
        time.sleep(0.1)
    if text_of(result) != expected:
        failures.append(f"ΔQ reads {text_of(result)!r}")

    for failure in failures:
        print("FAIL:", failure)
    print("pressed the button through the accessibility bus; ΔQ reads", repr(text_of(result)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
