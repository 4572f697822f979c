#!/usr/bin/python3
"""deltaq --table against deltaq --batch: the shared cases laid out as a table in the format of each
spreadsheet must give, row for row, the result texts or the message of the batch's line. Given the
program that writes texts as a workbook, the cases go in as XLSX and ODS of text cells too.

table_matches_batch.py DELTAQ [WORKBOOK_OF_TEXTS]
"""
import csv
import io
import pathlib
import subprocess
import sys
import tempfile

import deltaq_cases
from deltaq_cases import FIELDS

deltaq = sys.argv[1]
workbook_of_texts = sys.argv[2] if len(sys.argv) > 2 else None
ENVIRONMENT = {"LC_ALL": "C.UTF-8"}

# How each spreadsheet saves a CSV: the byte-order mark, the encoding after it, the delimiter, the line end.
FORMATS = {
    "Russian Excel": (b"", "cp1251", ";", "\r\n"),
    "English Excel": (b"", "utf-8", ",", "\r\n"),
    "LibreOffice": (b"\xef\xbb\xbf", "utf-8", ";", "\n"),
    "Excel Unicode text": (b"\xff\xfe", "utf-16-le", "\t", "\r\n"),
}


def encodable(case, encoding):
    try:
        "".join(case).encode(encoding)
        return True
    except UnicodeEncodeError:
        return False


def batch_answers(cases):
    """Each case's result texts and message as the batch gives them."""
    lines = "".join(";".join(case) + "\n" for case in cases).encode()
    done = subprocess.run([deltaq, "--batch"], input=lines, capture_output=True, env=ENVIRONMENT, check=False)
    answers = []
    for line in done.stdout.decode().splitlines():
        kind, _, rest = line.partition(";")
        if kind == "ok":
            answers.append(rest.split(";") + [""])
        elif kind == "fault":
            answers.append(["", "", "", rest])
        else:
            answers.append(["", "", "", rest.split(": ", 1)[1]])
    assert len(answers) == len(cases), done.stderr
    return answers


def compare(name, cases, done, mark, encoding, delimiter):
    """The failures of `done`, deltaq's run over the table of `cases`, against the batch's answers."""
    found = []
    if not done.stdout.startswith(mark):
        found.append(f"{name}: the output lost its byte-order mark")
    rows = list(csv.reader(io.StringIO(done.stdout[len(mark):].decode(encoding), newline=""), delimiter=delimiter))
    if len(rows) != len(cases) + 1:
        return found + [f"{name}: {len(rows)} rows for {len(cases)} cases: {done.stderr}"]
    answers = batch_answers(cases)
    for number, (case, row, answer) in enumerate(zip(cases, rows[1:], answers), 1):
        if row != [str(number)] + case + answer:
            found.append(f"{name}, row {number}: {row} against the batch's {answer}")
    expected_status = 0 if all(answer[3] == "" for answer in answers) else 1
    if done.returncode != expected_status:
        found.append(f"{name}: exit status {done.returncode}, not {expected_status}: {done.stderr}")
    return found


failures = []
all_cases = [case for case in deltaq_cases.cases(300) if not any(";" in text or "\n" in text for text in case)]
for name, (mark, encoding, delimiter, line_end) in FORMATS.items():
    cases = [case for case in all_cases if encodable(case, encoding)]
    text = io.StringIO(newline="")
    writer = csv.writer(text, delimiter=delimiter, lineterminator=line_end)
    writer.writerow(["№"] + FIELDS)
    writer.writerows([str(number)] + case for number, case in enumerate(cases, 1))
    done = subprocess.run([deltaq, "--table", "-"], input=mark + text.getvalue().encode(encoding),
                          capture_output=True, env=ENVIRONMENT, check=False)
    failures += compare(name, cases, done, mark, encoding, delimiter)

# A workbook's table comes out as the CSV the page saves: UTF-8 with a byte-order mark, ';'.
if workbook_of_texts:
    with tempfile.TemporaryDirectory() as folder:
        for kind in ("xlsx", "ods"):
            lines = "".join(";".join(row) + "\n" for row in
                            [["№"] + FIELDS] + [[str(number)] + case for number, case in enumerate(all_cases, 1)])
            workbook = pathlib.Path(folder) / f"cases.{kind}"
            subprocess.run([workbook_of_texts, str(workbook)], input=lines.encode(), check=True)
            done = subprocess.run([deltaq, "--table", str(workbook)], capture_output=True, env=ENVIRONMENT,
                                  check=False)
            failures += compare(kind.upper(), all_cases, done, b"\xef\xbb\xbf", "utf-8", ";")

for failure in failures[:20]:
    print(failure)
sys.exit(1 if failures else 0)
