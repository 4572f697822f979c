"""deltaq.compressibility_factor: bits against the rational reference, faults, numpy arrays, the GIL."""
from fractions import Fraction

import numpy as np
import pytest
from conftest import bits, from_hex, modes, reference_rows, result_while_other_threads_run

import deltaq

ROWS = reference_rows("compressibility_vectors.csv")
CELSIUS_OFFSET = deltaq.parse_number("273.15", sep=".")


def state_of(row, composition):
    """(T, p, rho, x) of one reference row, formed as the calculate command forms them."""
    number = lambda field: deltaq.parse_number(row[field], sep=".")
    T = number("celsius") + CELSIUS_OFFSET
    p = number("gauge_kPa") + number("atmospheric_kPa")
    return T, p, number("rho%d" % composition), number("co2_%d" % composition) + number("n2_%d" % composition)


@pytest.mark.parametrize("row", ROWS, ids=["row%d" % i for i in range(len(ROWS))])
def test_reference_vectors_bit_for_bit(row):
    for composition, expected in ((1, row["Z1"]), (2, row["Z2"])):
        z = deltaq.compressibility_factor(*state_of(row, composition))
        assert type(z) is np.longdouble
        assert bits(z) == bits(from_hex(expected))


def test_reference_vectors_as_arrays():
    states = np.array([state_of(row, 1) for row in ROWS], dtype=np.longdouble)
    z = deltaq.compressibility_factor(states[:, 0], states[:, 1], states[:, 2], states[:, 3])
    assert z.dtype == np.longdouble and z.shape == (len(ROWS),)
    assert [bits(value) for value in z] == [bits(from_hex(row["Z1"])) for row in ROWS]


def test_negative_sum_comes_back_unchanged():
    z = deltaq.compressibility_factor(deltaq.parse_number("-26.85", sep="."), 400, deltaq.parse_number("0.6833", sep="."),
                                      deltaq.parse_number("1.13", sep="."))
    assert -3.02 < z < -3.00


@pytest.mark.parametrize("arguments, error, message", [
    ((0, 400, 0.6833, 1.13), ZeroDivisionError, "Floating point division by zero"),
    ((np.longdouble("1e2000"), 400, 0.6833, 1.13), OverflowError, "Floating point overflow"),
    ((250, deltaq.parse_number("1e-4940", sep="."), 0.6833, 1.13), None, None),  # underflow is no fault
    ((float("inf"), 400, 0.6833, 1.13), FloatingPointError, "Invalid floating point operation"),
    (([300, 0, 250], 400, 0.6833, 1.13), ZeroDivisionError, "Floating point division by zero"),
], ids=["zero-kelvin", "overflow", "underflow", "infinite-minus-infinite", "fault-inside-array"])
def test_faults_raise_with_the_fault_reports_message(arguments, error, message):
    if error is None:
        deltaq.compressibility_factor(*arguments)
        return
    with pytest.raises(error) as raised:
        deltaq.compressibility_factor(*arguments)
    assert str(raised.value) == message


# A caller's odd environment: rounding upward, a 53-bit significand, flags inexact and underflow
# raised; and the start-up word of the original platform (0x1332, as x87 keeps it here), with
# invalid operation, division by zero and overflow unmasked, where a fault that reached the
# hardware would end the process.
CALLER_ENVIRONMENTS = [(0x0A7F, 0x30), (0x0372, 0x00)]


@pytest.mark.parametrize("control, flags", CALLER_ENVIRONMENTS, ids=["upward-53-bit-flags-set", "faults-unmasked"])
def test_environment_is_left_as_it_was(fp_environment, control, flags):
    expected = bits(deltaq.compressibility_factor(243.15, 400, 0.6833, 1.13))
    temperatures = (243.15, 0, np.longdouble("1e2000"))
    fp_environment.set(control, flags)
    before = fp_environment.read()
    results = []
    for T in temperatures:
        try:
            results.append(bits(deltaq.compressibility_factor(T, 400, 0.6833, 1.13)))
        except ArithmeticError as fault:
            results.append(type(fault))
    after = fp_environment.read()
    fp_environment.restore()
    assert before[:2] == (control, flags)
    assert modes(after) == modes(before)
    assert results == [expected, ZeroDivisionError, OverflowError]


def test_python_numbers_widen_exactly():
    exact = deltaq.compressibility_factor(np.longdouble(243.15), np.longdouble(400), np.longdouble(0.6833),
                                          np.longdouble(1.13))
    assert bits(deltaq.compressibility_factor(243.15, 400, 0.6833, 1.13)) == bits(exact)
    assert bits(deltaq.compressibility_factor(np.float32(243.15), 400, 0.6833, 1.13)) == bits(
        deltaq.compressibility_factor(np.longdouble(np.float32(243.15)), 400, 0.6833, 1.13))


def test_longdouble_arguments_keep_their_bits():
    # 243.15 as an extended value lies between two doubles: through double the result would differ
    T = deltaq.parse_number("243.15", sep=".")
    assert bits(T) != bits(np.longdouble(float(T)))
    via_calculate = deltaq.calculate({"T1Edit": "-30", "P1Edit": "300", "NewN2Edit": "1,5", "NewCO2Edit": "2",
                                      "NewRoEdit": "0,72"}).corners[0]
    assert bits(deltaq.compressibility_factor(T, via_calculate.p, deltaq.parse_number("0.6833", sep="."),
                                              deltaq.parse_number("1.13", sep="."))) == bits(via_calculate.Z1)


@pytest.mark.parametrize("argument", [
    "243.15", b"243.15", 243.15 + 1j, np.array(["1"]), None, [243.15, None], np.array(["243.15"], dtype=object),
    Fraction(1, 3), np.ma.masked_array([243.15, 0], mask=[False, True]), bytearray(b"243.15"),
    memoryview(b"243.15"), [[243.15, 250], [300]],
], ids=["str", "bytes", "complex", "array-of-str", "none", "list-holding-none", "object-array-of-str",
        "fraction-rounded-through-double", "masked-array", "bytearray-of-digit-codes", "memoryview-of-digit-codes",
        "ragged-lists"])
def test_anything_but_real_numbers_is_refused(argument):
    with pytest.raises(TypeError, match="^rho "):
        deltaq.compressibility_factor(243.15, 400, argument, 1.13)


# The caller's modes as the x87 control word and SSE's MXCSR, flags clear.
ROUND_UPWARD = (0x0B7F, 0x5F80)
X87_SINGLE_PRECISION = (0x007F, 0x1F80)
DENORMALS_ARE_ZERO = (0x037F, 0x9FC0)  # and flushed to zero


def outcome(call):
    try:
        return bits(call())
    except ArithmeticError as fault:
        return type(fault)


@pytest.mark.parametrize("caller_modes, T", [
    (ROUND_UPWARD, 2 ** 70 + 1),
    (X87_SINGLE_PRECISION, np.uint64(2 ** 64 - 1)),
    (DENORMALS_ARE_ZERO, np.float32(1e-40)),
    (ROUND_UPWARD, [2 ** 70 + 1, -2 ** 80 - 1]),
    (X87_SINGLE_PRECISION, np.array([2 ** 63 + 1], dtype=np.uint64)),
], ids=["python-integer", "numpy-uint64", "subnormal-float32", "list-of-python-integers", "uint64-array"])
def test_callers_modes_do_not_reach_the_inputs(fp_environment, caller_modes, T):
    call = lambda: deltaq.compressibility_factor(T, 400, 0.6833, 1.13)
    expected = outcome(call)
    control, mxcsr = caller_modes
    fp_environment.set(control, 0, mxcsr)
    try:
        result = outcome(call)
    finally:
        fp_environment.restore()
    assert result == expected


def test_integers_in_a_list_of_floats_keep_their_bits():
    # numpy would make the list an array of doubles, in which 2^60 + 1 is 2^60
    z = deltaq.compressibility_factor([2 ** 60 + 1, 0.5], 400, 0.6833, 1.13)
    assert bits(z[0]) == bits(deltaq.compressibility_factor(2 ** 60 + 1, 400, 0.6833, 1.13))
    assert bits(z[0]) != bits(deltaq.compressibility_factor(2 ** 60, 400, 0.6833, 1.13))


@pytest.mark.parametrize("T", [2 ** 16384, [1, -2 ** 16384]], ids=["integer", "list"])
def test_integers_beyond_the_extended_range_overflow(T):
    with pytest.raises(OverflowError) as raised:
        deltaq.compressibility_factor(T, 400, 0.6833, 1.13)
    assert str(raised.value) == "T holds an integer of 16385 bits, beyond the extended range"


def test_arrays_broadcast_element_by_element():
    T = np.array([[243.15], [313.15], [0.5]], dtype=np.longdouble)
    p = np.arange(100, 900, 200, dtype=np.float64)[::2]  # not contiguous
    rho = np.longdouble(0.6833)
    x = np.array([1.13, 3.5]).reshape(1, 2)
    z = deltaq.compressibility_factor(T, p, rho, x)
    assert z.dtype == np.longdouble and z.shape == (3, 2)
    for i in range(3):
        for j in range(2):
            assert bits(z[i, j]) == bits(deltaq.compressibility_factor(T[i, 0], p[j], rho, x[0, j]))
    assert p.tolist() == [100.0, 500.0]


@pytest.mark.parametrize("shape", [(0,), (2, 0), (1,), (1, 1)], ids=lambda s: "x".join(map(str, s)) or "0-d")
def test_array_shapes_come_back(shape):
    z = deltaq.compressibility_factor(np.full(shape, 243.15), 400, 0.6833, 1.13)
    assert isinstance(z, np.ndarray) and z.shape == shape and z.dtype == np.longdouble


def test_zero_dimensional_arrays_give_a_scalar():
    assert type(deltaq.compressibility_factor(np.array(243.15), 400, 0.6833, 1.13)) is np.longdouble


def test_shapes_that_do_not_broadcast_are_refused():
    with pytest.raises(ValueError):
        deltaq.compressibility_factor(np.ones(3), np.ones(2), 0.6833, 1.13)


def test_other_threads_run_during_a_long_evaluation():
    T = np.linspace(240, 320, 2_000_000, dtype=np.longdouble)
    result, ran_meanwhile = result_while_other_threads_run(
        lambda: deltaq.compressibility_factor(T, 400.0, 0.6833, 1.13))
    assert ran_meanwhile
    assert result.shape == T.shape


@pytest.mark.parametrize("T, p", [
    (np.linspace(200, 320, 5000, dtype=np.longdouble), 400),
    # Rows of one element each, then a broadcast over rows of 700 that span the chunks handed out.
    (np.linspace(200, 320, 3001).reshape(-1, 1), 400),
    (np.linspace(200, 320, 9).reshape(-1, 1), np.linspace(100, 10000, 700)),
], ids=["one-row", "one-column", "broadcast"])
def test_every_count_of_threads_gives_the_array_of_one(T, p):
    one = deltaq.compressibility_factor(T, p, 0.6833, 1.13, jobs=1)
    for jobs in (2, 4, 64, None):
        assert deltaq.compressibility_factor(T, p, 0.6833, 1.13, jobs=jobs).tobytes() == one.tobytes()


def test_the_first_fault_in_order_raises_on_every_count_of_threads():
    # 0 K far on overflows first; one thread meets the infinity's invalid operation first of all.
    T = np.full(50_000, 300, dtype=np.longdouble)
    T[40_000] = 0
    T[30_000] = np.longdouble("1e2000")
    T[20_000] = np.inf
    for jobs in (1, 2, 4, 64):
        with pytest.raises(FloatingPointError):
            deltaq.compressibility_factor(T, 400, 0.6833, 1.13, jobs=jobs)


@pytest.mark.parametrize("jobs, error, refused", [
    (0, ValueError, "jobs must be from 1 to 1024, not 0"),
    (1025, ValueError, "jobs must be from 1 to 1024, not 1025"),
    (-2 ** 64, ValueError, "jobs must be from 1 to 1024, not -18446744073709551616"),
    (2.0, TypeError, "jobs must be an integer, not float"),
], ids=["zero", "one-past-the-most", "below-64-bits", "float"])
def test_job_counts_are_checked(jobs, error, refused):
    with pytest.raises(error) as raised:
        deltaq.compressibility_factor([300, 310], 400, 0.6833, 1.13, jobs=jobs)
    assert str(raised.value) == refused
