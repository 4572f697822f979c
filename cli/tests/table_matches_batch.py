#!/usr/bin/python3
"""deltaq --table against deltaq --batch: the shared cases laid out as a table in the format of each
spreadsheet must give, row for row, the result texts or the message of the batch's line.

table_matches_batch.py DELTAQ
"""
import csv
import io
import subprocess
import sys

import deltaq_cases
from deltaq_cases import FIELDS

deltaq = sys.argv[1]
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
    if not done.stdout.startswith(mark):
        failures.append(f"{name}: the output lost its byte-order mark")
    rows = list(csv.reader(io.StringIO(done.stdout[len(mark):].decode(encoding), newline=""), delimiter=delimiter))
    if len(rows) != len(cases) + 1:
        failures.append(f"{name}: {len(rows)} rows for {len(cases)} cases: {done.stderr}")
        continue
    for number, (case, row, answer) in enumerate(zip(cases, rows[1:], batch_answers(cases)), 1):
        if row != [str(number)] + case + answer:
            failures.append(f"{name}, row {number}: {row} against the batch's {answer}")
    expected_status = 0 if all(answer[3] == "" for answer in batch_answers(cases)) else 1
    if done.returncode != expected_status:
        failures.append(f"{name}: exit status {done.returncode}, not {expected_status}: {done.stderr}")

for failure in failures[:20]:
    print(failure)
sys.exit(1 if failures else 0)
