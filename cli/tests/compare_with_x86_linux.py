#!/usr/bin/python3
"""Another build of deltaq against the x86-64 Linux one: the same cases must give the same bytes.

compare_with_x86_linux.py LINUX_DELTAQ OTHER_DELTAQ RUNNER [RUNNER_ARGUMENT...]

The other build runs through RUNNER: Wine for deltaq.exe (scripts/wine-run.sh PREFIX), qemu for
the 64-bit ARM build. Both run with regional settings whose decimal separator is "."; the cases are
drawn from a fixed seed, so a failure can be run again.
"""
import os
import subprocess
import sys
import tempfile

import deltaq_cases
from deltaq_cases import FIELDS

linux_deltaq, other_deltaq, *runner = sys.argv[1:]


def run_linux(arguments, stdin=b""):
    done = subprocess.run([linux_deltaq] + arguments, input=stdin, capture_output=True,
                          env={"LC_ALL": "C.UTF-8"})
    return done.stdout, done.stderr, done.returncode


def run_other(arguments, stdin=b""):
    done = subprocess.run(runner + [other_deltaq] + arguments, input=stdin, capture_output=True,
                          env=dict(os.environ, LC_ALL="C.UTF-8"))
    return done.stdout, done.stderr, done.returncode


CASES = deltaq_cases.cases(400)

failures = []


def compare(what, arguments, stdin=b""):
    linux = run_linux(arguments, stdin)
    other = run_other(arguments, stdin)
    if linux != other:
        failures.append(f"{what}: {arguments}\n  Linux:   {linux}\n  other:   {other}")


batch = "".join(";".join(case) + "\n" for case in CASES).encode()
for separator in ([], ["--sep", ","], ["--sep", "/"]):
    compare("batch", ["--batch"] + separator, batch)
# The same cases as a table with a header row, in Windows-1251 as Russian Excel saves it.
table = ";".join(FIELDS) + "\r\n" + "".join(";".join(case) + "\r\n" for case in CASES)
compare("table", ["--table", "-", "--sep", ","], table.encode("cp1251"))
for index, case in enumerate(CASES[:40]):
    fields = [f"{name}={text}" for name, text in zip(FIELDS, case)]
    compare(f"case {index} with its corners", ["--corners", "--sep", ","] + fields)
    compare(f"case {index} traced", ["--trace"] + fields)
compare("version", ["--version"])

# A scan, and its map written to a file whose name is not ASCII: the same bytes from both.
worked_example = [f"{name}={text}" for name, text in zip(FIELDS, CASES[0])]
compare("scan", ["--sep", ",", "--scan", "7x5"] + worked_example)
with tempfile.TemporaryDirectory() as directory:
    maps = {}
    for platform, run in (("Linux", run_linux), ("other", run_other)):
        path = os.path.join(directory, f"карта ΔQ {platform}.svg")
        maps[platform] = (run(["--scan", "21", "--map", path] + worked_example),
                          open(path, "rb").read() if os.path.exists(path) else None)
    if maps["Linux"] != maps["other"] or maps["Linux"][1] is None:
        failures.append(f"map: Linux {maps['Linux'][0]}, other {maps['other'][0]}, "
                        f"files equal: {maps['Linux'][1] == maps['other'][1]}")

# A usage error names its reason in the first line; the help that follows names each platform's settings.
for arguments in (["--sep", ",,"], ["DeltaQEdit=1"], ["--bogus"], ["Т1Edit=5"]):
    linux = run_linux(arguments)
    other = run_other(arguments)
    if (linux[2], linux[1].split(b"\n")[0]) != (other[2], other[1].split(b"\n")[0]):
        failures.append(f"usage error: {arguments}\n  Linux:   {linux[:2]}\n  other:   {other[:2]}")

for failure in failures:
    print(failure)
print(f"{len(CASES)} cases: {len(failures)} differences")
sys.exit(1 if failures else 0)
