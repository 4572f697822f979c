"""deltaq.scan: ΔQ over the range as numpy arrays, its corners the command's."""
import numpy as np
import pytest
from conftest import CHANGED, bits, modes

import deltaq


@pytest.mark.parametrize("fields", [CHANGED, {**CHANGED, "T1Edit": "40", "T2Edit": "-30", "P1Edit": "1000,5"}],
                         ids=["worked-example", "reversed-and-fractional-ends"])
def test_grid_corners_are_the_commands_corners(fields):
    scan = deltaq.scan(fields, 7, 4)
    corners = deltaq.calculate(fields).corners
    grid_corners = [scan.delta_q[0, 0], scan.delta_q[0, -1], scan.delta_q[-1, 0], scan.delta_q[-1, -1]]
    assert [bits(value) for value in grid_corners] == [bits(corner.d * 100) for corner in corners]
    assert bits(scan.t[0]) == bits(deltaq.parse_number(fields["T1Edit"] if "T1Edit" in fields else "-30"))


def test_arrays_for_plotting():
    t, p, delta_q = deltaq.scan(CHANGED, 8, 5)
    assert (t.shape, p.shape, delta_q.shape) == ((8,), (5,), (8, 5))
    assert t.dtype == p.dtype == delta_q.dtype == np.longdouble
    assert t.tolist() == [-30, -20, -10, 0, 10, 20, 30, 40] and p.tolist() == [300, 350, 400, 450, 500]


def test_maximum_by_the_commands_rule():
    fields = {"T1Edit": "-40", "T2Edit": "20", "P1Edit": "100", "P2Edit": "10000", "N2Edit": "2,36", "CO2Edit": "0,43",
              "RoEdit": "0,6991", "NewN2Edit": "4,77", "NewCO2Edit": "3,44", "NewRoEdit": "0,7311"}
    scan = deltaq.scan(fields, 61, 100)
    i, j = np.unravel_index(np.argmax(scan.delta_q), scan.delta_q.shape)
    assert scan.maximum == (scan.t[i], scan.p[j], scan.delta_q[i, j])
    assert (scan.maximum[0], scan.maximum[1]) == (-22, 10000)  # inside the range, beyond the corners' reach


def test_equal_values_are_equal_bytes():
    # tobytes() and pickles carry the padding after each 80-bit value too
    scan = deltaq.scan(CHANGED, 3, 2)
    for array in (scan.t, scan.p, scan.delta_q):
        assert not array.view(np.uint8).reshape(-1, array.itemsize)[:, 10:].any()


def test_faulting_points_are_listed_and_the_rest_evaluated():
    scan = deltaq.scan({**CHANGED, "T2Edit": "-273.15"}, 3, 2)
    assert scan.faults == [(2, 0, ZeroDivisionError), (2, 1, ZeroDivisionError)]
    assert np.isnan(scan.delta_q[2]).all() and not np.isnan(scan.delta_q[:2]).any()


def test_negative_z1_everywhere_gives_no_maximum():
    scan = deltaq.scan({**CHANGED, "T1Edit": "-300", "T2Edit": "-300"}, 2, 3)
    assert scan.maximum is None
    assert (scan.delta_q < 0).all()


@pytest.mark.parametrize("fields, n_t, n_p, error", [
    ({}, 3, 3, deltaq.InputError),
    ({**CHANGED, "P1Edit": "1e4932", "PaEdit": "1e4932"}, 3, 3, deltaq.InputError),
    (CHANGED, 1, 3, ValueError),
    ({**CHANGED, "TEdit": "1"}, 3, 3, KeyError),
], ids=["fresh-window", "sum-overflows", "one-point", "result-field"])
def test_refused_scans(fields, n_t, n_p, error):
    with pytest.raises(error) as raised:
        deltaq.scan(fields, n_t, n_p)
    if error is deltaq.InputError:
        assert str(raised.value) == "Введите данные для расчета!"


@pytest.mark.parametrize("fields, n_t, n_p, refused", [
    (CHANGED, 10 ** 6, 10 ** 6, "n_t must be from 2 to 4001, not 1000000"),
    (CHANGED, 3, 4002, "n_p must be from 2 to 4001, not 4002"),
    (CHANGED, 3, 1, "n_p must be from 2 to 4001, not 1"),
    ({"T3Edit": "1"}, 0, 3, "n_t must be from 2 to 4001, not 0"),
    (CHANGED, -1, 5, "n_t must be from 2 to 4001, not -1"),
    (CHANGED, 10 ** 30, 5, "n_t must be from 2 to 4001, not 1000000000000000000000000000000"),
    (CHANGED, 3, -2 ** 64, "n_p must be from 2 to 4001, not -18446744073709551616"),
    (CHANGED, 10 ** 5000, 5, "n_t must be from 2 to 4001, not an integer of 16610 bits"),
    (CHANGED, np.uint64(2 ** 64 - 1), 5, "n_t must be from 2 to 4001, not 18446744073709551615"),
], ids=["beyond-memory", "one-past-the-most", "one-pressure", "before-the-fields-are-read", "negative",
        "beyond-64-bits", "below-64-bits", "beyond-what-python-writes", "numpy-integer"])
def test_point_counts_are_checked_first(fields, n_t, n_p, refused):
    with pytest.raises(ValueError) as raised:
        deltaq.scan(fields, n_t, n_p)
    assert str(raised.value) == refused


@pytest.mark.parametrize("n_t, refused", [
    (2.0, "n_t must be an integer, not float"),
    ("3", "n_t must be an integer, not str"),
    (None, "n_t must be an integer, not NoneType"),
    (np.float64(3), "n_t must be an integer, not numpy.float64"),
], ids=["float", "text", "none", "numpy-float"])
def test_point_counts_must_be_integers(n_t, refused):
    with pytest.raises(TypeError) as raised:
        deltaq.scan({"T3Edit": "1"}, n_t, 3)
    assert str(raised.value) == refused


def test_scan_leaves_the_environment_as_it_was(fp_environment):
    fp_environment.set(0x0A7F, 0x30)
    before = fp_environment.read()
    scan = deltaq.scan({**CHANGED, "T2Edit": "-273.15"}, 3, 2)
    after = fp_environment.read()
    fp_environment.restore()
    assert modes(after) == modes(before)
    assert len(scan.faults) == 2


@pytest.mark.parametrize("fields", [
    CHANGED,
    {**CHANGED, "T1Edit": "-333,15", "T2Edit": "-213,15", "P1Edit": "0"},
    {"NewN2Edit": "0,12", "NewCO2Edit": "1,01", "NewRoEdit": "0,6833"},
], ids=["worked-example", "faults-and-negative-z1", "ties-everywhere"])
def test_every_count_of_threads_gives_the_scan_of_one(fields):
    one = deltaq.scan(fields, 37, 23, jobs=1)
    for jobs in (2, 4, 64, None):
        many = deltaq.scan(fields, 37, 23, jobs=jobs)
        assert [a.tobytes() for a in many] == [a.tobytes() for a in one]
        assert many.faults == one.faults
        assert [bits(value) for value in many.maximum or ()] == [bits(value) for value in one.maximum or ()]


@pytest.mark.parametrize("jobs, error, refused", [
    (0, ValueError, "jobs must be from 1 to 1024, not 0"),
    (10 ** 30, ValueError, "jobs must be from 1 to 1024, not 1000000000000000000000000000000"),
    ("4", TypeError, "jobs must be an integer, not str"),
], ids=["zero", "beyond-64-bits", "text"])
def test_job_counts_are_checked(jobs, error, refused):
    with pytest.raises(error) as raised:
        deltaq.scan(CHANGED, 3, 3, jobs=jobs)
    assert str(raised.value) == refused
