"""Ctrl-C ends a long computation: the scan, large arrays and long tables run Python's signal handlers
as they go."""
import os
import pathlib
import subprocess
import sys

import pytest

import deltaq

# Run in a process of its own, which sends itself SIGINT half a second into a call that takes half a
# minute or more here, and prints whether the call ended in KeyboardInterrupt.
CALLER = r"""
import functools
import os
import signal
import sys
import threading

import numpy as np

import deltaq
from conftest import CHANGED

# Each call with its arguments made before the clock starts, so that the signal comes during the call.
CALLS = {
    "scan": lambda: functools.partial(deltaq.scan, CHANGED, 4001, 4001),
    "compressibility_factor": lambda: functools.partial(deltaq.compressibility_factor,
        np.linspace(240, 320, 6000).reshape(-1, 1), np.linspace(100, 1000, 6000), 0.6833, 1.13),
    "calculate_table": lambda: functools.partial(deltaq.calculate_table, {"NewN2Edit": ["1,5"] * 4_000_000},
                                                 NewCO2Edit="2", NewRoEdit="0,72"),
}
call = CALLS[sys.argv[1]]()
threading.Timer(0.5, os.kill, (os.getpid(), signal.SIGINT)).start()
try:
    call()
    print("finished")
except KeyboardInterrupt:
    print("interrupted")
"""


@pytest.mark.parametrize("function", ["scan", "compressibility_factor", "calculate_table"])
def test_ctrl_c_ends_a_long_computation(function):
    # Uninterrupted, the call outlasts the timeout by far: the handler must have run during it.
    path = [str(pathlib.Path(__file__).parent), str(pathlib.Path(deltaq.__file__).parent)]
    run = subprocess.run([sys.executable, "-c", CALLER, function], capture_output=True, text=True, timeout=15,
                         env={**os.environ, "PYTHONPATH": os.pathsep.join(path)})
    assert run.stdout.split() == ["interrupted"], run.stderr
