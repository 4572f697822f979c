"""Helpers of the deltaq tests: exact extended values and the thread's floating-point environment."""
import csv
import ctypes
import ctypes.util
import pathlib
import re
import sys
import threading

import numpy as np
import pytest

REFERENCE = pathlib.Path(__file__).resolve().parents[2] / "calc" / "tests" / "reference"

# The calculate command's cases that every front end's tests run.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "cli" / "tests"))
import deltaq_cases  # noqa: E402

# The worked example's changed composition, typed over the window's default texts.
CHANGED = deltaq_cases.typed(deltaq_cases.command_case("WorkedExample"))


def result_while_other_threads_run(call):
    """What `call()` returns, run on a second thread, and whether this thread ran before it returned.
    With a switch interval far beyond the call, this thread gets the GIL back only when the call
    gives it up: before the result exists only if the call released it."""
    started = threading.Event()
    results = []

    def run():
        started.set()
        results.append(call())

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000)
    try:
        worker = threading.Thread(target=run)
        worker.start()
        started.wait()
        ran_meanwhile = not results
        worker.join()
    finally:
        sys.setswitchinterval(interval)
    return results[0], ran_meanwhile


def bits(value):
    """The 80 bits of one extended value, without numpy's padding bytes."""
    return np.asarray(value, dtype=np.longdouble).tobytes()[:10]


def from_hex(text):
    """An extended value from C's %La form (0xh.hhhp±e), exactly."""
    sign, digits, exponent = re.fullmatch(r"(-?)0x([0-9a-f.]+)p([-+]\d+)", text).groups()
    whole, _, fraction = digits.partition(".")
    significand = np.longdouble(int(whole + fraction, 16))
    value = np.ldexp(significand, int(exponent) - 4 * len(fraction))
    return -value if sign else value


def reference_rows(name):
    with open(REFERENCE / name, newline="") as table:
        return list(csv.DictReader(table, delimiter=";"))


class FloatingPointEnvironment:
    """The thread's environment read and set through the C library, never through the module:
    the x87 control word and exception flags, and SSE's control and status register."""

    _libm = ctypes.CDLL(ctypes.util.find_library("m"))
    _SIZE = 32  # glibc's fenv_t on x86-64: the x87 environment, then the MXCSR

    def __init__(self):
        self.saved = self._get()

    def _get(self):
        buffer = ctypes.create_string_buffer(self._SIZE)
        assert self._libm.fegetenv(buffer) == 0
        return buffer

    def read(self):
        """(x87 control word, x87 exception flags, MXCSR)."""
        raw = self._get().raw
        control = int.from_bytes(raw[0:2], "little")
        flags = int.from_bytes(raw[4:6], "little") & 0x3F
        return control, flags, int.from_bytes(raw[28:32], "little")

    def set(self, control, flags, mxcsr=None):
        buffer = self._get()
        raw = bytearray(buffer.raw)
        raw[0:2] = control.to_bytes(2, "little")
        status = int.from_bytes(raw[4:6], "little") & ~0x3F | flags
        raw[4:6] = status.to_bytes(2, "little")
        if mxcsr is not None:
            raw[28:32] = mxcsr.to_bytes(4, "little")
        ctypes.memmove(buffer, bytes(raw), self._SIZE)
        assert self._libm.fesetenv(buffer) == 0

    def restore(self):
        assert self._libm.fesetenv(self.saved) == 0


def modes(environment):
    """The caller's modes in an environment read(): the x87 control word and SSE's control bits. The
    module computes without the floating-point unit, so these come back as they were; its flags are
    numpy's to clear, as any numpy conversion does."""
    control, _, mxcsr = environment
    return control, mxcsr & ~0x3F


@pytest.fixture
def fp_environment():
    environment = FloatingPointEnvironment()
    yield environment
    environment.restore()
