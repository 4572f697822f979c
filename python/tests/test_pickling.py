"""Results and exceptions cross process boundaries: pickle, copy.deepcopy and multiprocessing."""
import copy
import multiprocessing
import pickle

import pytest
from conftest import CHANGED, bits

import deltaq

FAULTING = {**CHANGED, "T2Edit": "-273.15"}
COPIES = {"pickle": lambda value: pickle.loads(pickle.dumps(value)), "deepcopy": copy.deepcopy}


def corner_seen(corner):
    return bits(corner.T), bits(corner.p), bits(corner.Z1), bits(corner.Z2), bits(corner.d), corner.accepted


def calculation_seen(run):
    return run.delta_q, run.t, run.p, [corner_seen(corner) for corner in run.corners], run.writes


def scan_seen(scan):
    maximum = scan.maximum and [bits(value) for value in scan.maximum]
    return scan.t.tobytes(), scan.p.tobytes(), scan.delta_q.tobytes(), maximum, scan.faults


@pytest.mark.parametrize("copied", COPIES.values(), ids=COPIES.keys())
def test_results_keep_every_bit(copied):
    run = deltaq.calculate(CHANGED, sep=",")
    assert calculation_seen(copied(run)) == calculation_seen(run)
    assert corner_seen(copied(run.corners[2])) == corner_seen(run.corners[2])
    for fields in (CHANGED, FAULTING):
        scan = deltaq.scan(fields, 3, 2)
        assert scan_seen(copied(scan)) == scan_seen(scan)


@pytest.mark.parametrize("copied", COPIES.values(), ids=COPIES.keys())
@pytest.mark.parametrize("fields, error", [(FAULTING, ZeroDivisionError), ({}, deltaq.InputError)],
                         ids=["fault", "input-error"])
def test_exceptions_keep_the_run(copied, fields, error):
    with pytest.raises(error) as raised:
        deltaq.calculate(fields, sep=",")
    fault = copied(raised.value)
    assert type(fault) is error and str(fault) == str(raised.value)
    assert fault.writes == raised.value.writes
    assert [corner_seen(corner) for corner in fault.corners] == [corner_seen(corner) for corner in raised.value.corners]


def calculate(fields):
    """deltaq.calculate for a pool: pybind11 2.10's functions themselves cannot be pickled."""
    return deltaq.calculate(fields, sep=",")


def test_a_fault_crosses_a_process_pool():
    with multiprocessing.get_context("spawn").Pool(1) as pool:
        assert calculation_seen(pool.map(calculate, [CHANGED])[0]) == calculation_seen(calculate(CHANGED))
        with pytest.raises(ZeroDivisionError) as raised:
            pool.map(calculate, [FAULTING])
    assert len(raised.value.writes) == 6 and len(raised.value.corners) == 2
