"""A caller that unmasked the inexact exception: no call traps, and the caller's setting stays."""
import os
import pathlib
import subprocess
import sys

import pytest

import deltaq

# Run in a process of its own, where a trap ends that process and not the tests. It prints whether
# the call under the trap gave what it gave before, fegetexcept() after it, and whether the whole
# environment (x87 control word and flags, MXCSR) came back. The arguments are made before the trap
# is unmasked, because numpy's own conversions of texts would trap.
CALLER = r"""
import ctypes
import sys

import numpy as np

import deltaq
from conftest import CHANGED, FloatingPointEnvironment, bits

value = np.longdouble("0.12345")
temperatures = np.array([243.15, 313.15])
CALLS = {
    "format_result": lambda: deltaq.format_result(value),
    "parse_number": lambda: bits(deltaq.parse_number("0,6833", sep=",")),
    "calculate": lambda: deltaq.calculate(CHANGED, sep=",").writes,
    "compressibility_factor": lambda: deltaq.compressibility_factor(temperatures, 400, 0.6833, 1.13).tobytes(),
    "scan": lambda: deltaq.scan(CHANGED, 3, 2, sep=",").delta_q.tobytes(),
}
call = CALLS[sys.argv[1]]
expected = call()
libm = ctypes.CDLL("libm.so.6")
environment = FloatingPointEnvironment()
libm.feclearexcept(0x3F)  # an inexact flag left pending would trap at once
libm.feenableexcept(0x20)
before = environment.read()
result = call()
print(result == expected, libm.fegetexcept(), environment.read() == before)
"""


@pytest.mark.parametrize("function", ["format_result", "parse_number", "calculate", "compressibility_factor", "scan"])
def test_unmasked_inexact_exception_neither_traps_nor_changes(function):
    path = [str(pathlib.Path(__file__).parent), str(pathlib.Path(deltaq.__file__).parent)]
    run = subprocess.run([sys.executable, "-c", CALLER, function], capture_output=True, text=True, timeout=120,
                         env={**os.environ, "PYTHONPATH": os.pathsep.join(path)})
    assert run.returncode == 0, run.stderr
    assert run.stdout.split() == ["True", str(0x20), "True"]
