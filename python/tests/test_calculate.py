"""deltaq.calculate: the calculate command on a mapping of field texts."""
import numpy as np
import pytest
from conftest import CHANGED, bits, deltaq_cases, modes

import deltaq

INPUT_ERROR = "Введите данные для расчета!"
ZERO_DIVIDE = "Floating point division by zero"
OVERFLOW = "Floating point overflow"
FAULTS = {ZERO_DIVIDE: ZeroDivisionError, OVERFLOW: OverflowError}


def results(delta_q, t, p):
    return [("DeltaQEdit", delta_q), ("TEdit", t), ("PEdit", p)]


@pytest.mark.parametrize("case", deltaq_cases.COMMAND_CASES, ids=lambda case: case.name)
def test_the_cases_every_front_end_runs(case):
    """Results as writes and the last three; an input error or a fault as its exception, carrying
    the writes before it and the corners evaluated, of which the accepted ones made the writes."""
    if case.ends == "results":
        run = deltaq.calculate(deltaq_cases.typed(case), sep=",")
        assert run.writes == case.writes
        assert (run.delta_q, run.t, run.p) == tuple(text for _, text in case.writes[-3:])
        return
    error = deltaq.InputError if case.ends == "input error" else FAULTS[case.message]
    with pytest.raises(error) as raised:
        deltaq.calculate(deltaq_cases.typed(case), sep=",")
    assert str(raised.value) == case.message
    assert raised.value.writes == case.writes
    assert 3 * sum(corner.accepted for corner in raised.value.corners) == len(case.writes)


@pytest.mark.parametrize("fields, writes", [
    ({"T1Edit": "40", "T2Edit": "-30"},
     results("0,012", "40", "300") + results("0,0257", "40", "500") + results("0,0576", "-30", "300")
     + results("0,0894", "-30", "500")),
    ({"NewN2Edit": "0,12", "NewCO2Edit": "1,01", "NewRoEdit": "0,6833"},
     results("0", "-30", "300") + results("0", "-30", "500") + results("0", "40", "300") + results("0", "40", "500")),
    ({"RoEdit": "0.6833", "N2Edit": "0.12", "CO2Edit": "1.01"},
     results("0,0576", "-30", "300") + results("0,0894", "-30", "500")),
], ids=["temperatures-swapped", "same-composition", "decimal-points"])
def test_results_are_written_at_every_new_maximum(fields, writes):
    run = deltaq.calculate({**CHANGED, **fields}, sep=",")
    assert run.writes == writes
    assert (run.delta_q, run.t, run.p) == tuple(text for _, text in writes[-3:])


def test_equal_range_ends_write_four_times_the_same():
    run = deltaq.calculate({**CHANGED, "T1Edit": "20", "T2Edit": "20", "P1Edit": "300", "P2Edit": "300"}, sep=",")
    assert run.writes == 4 * run.writes[:3]
    assert (run.t, run.p) == ("20", "300")
    assert all(corner.accepted for corner in run.corners)


def test_worked_example_corners():
    run = deltaq.calculate(CHANGED, sep=",")
    assert [corner.accepted for corner in run.corners] == [True, True, False, False]
    assert [deltaq.format_result(corner.d * 100, sep=".") for corner in run.corners] == [
        "0.0576", "0.0894", "0.012", "0.0257"]
    celsius = [deltaq.parse_number(t) + deltaq.parse_number("273.15") for t in ("-30", "-30", "40", "40")]
    assert [bits(corner.T) for corner in run.corners] == [bits(T) for T in celsius]
    assert [corner.p for corner in run.corners] == [400, 600, 400, 600]
    for corner in run.corners:
        assert all(type(value) is np.longdouble for value in (corner.T, corner.p, corner.Z1, corner.Z2, corner.d))
        assert bits(corner.Z2) == bits(deltaq.compressibility_factor(corner.T, corner.p, deltaq.parse_number("0,72"),
                                                                     deltaq.parse_number("2") + deltaq.parse_number("1,5")))
        assert bits(corner.d) == bits(abs(corner.Z1 - corner.Z2) / corner.Z1)


@pytest.mark.parametrize("fields, error, message, corners, writes", [
    ({"T1Edit": "1e2000"}, OverflowError, OVERFLOW, 0, []),
    ({"T2Edit": "1e2000"}, OverflowError, OVERFLOW, 2, results("0,0576", "-30", "300") + results("0,0894", "-30", "500")),
], ids=["overflow-at-the-first-corner", "overflow-at-the-third-corner"])
def test_sweep_faults_carry_the_writes_before_them(fields, error, message, corners, writes):
    with pytest.raises(error) as raised:
        deltaq.calculate({**CHANGED, **fields}, sep=",")
    assert str(raised.value) == message
    assert raised.value.writes == writes
    assert len(raised.value.corners) == corners


@pytest.mark.parametrize("fields", [
    {**CHANGED, "NewRoEdit": "0,72 кг"},
    {**CHANGED, "P1Edit": "1e4932", "PaEdit": "1e4932"},
    {**CHANGED, "T1Edit": "1e4933"},
    {**CHANGED, "PaEdit": ""},
], ids=["not-a-number", "sum-overflows", "beyond-the-range", "empty-field"])
def test_input_errors_write_nothing(fields):
    with pytest.raises(deltaq.InputError) as raised:
        deltaq.calculate(fields, sep=",")
    assert isinstance(raised.value, ValueError)
    assert str(raised.value) == INPUT_ERROR
    assert raised.value.writes == [] and raised.value.corners == []


def test_no_corner_accepted_clears_the_results_and_reports_an_input_error():
    with pytest.raises(deltaq.InputError) as raised:
        deltaq.calculate({**CHANGED, "T1Edit": "-300", "T2Edit": "-300"}, sep=",")
    assert str(raised.value) == INPUT_ERROR
    assert raised.value.writes == results("", "", "")
    assert [corner.accepted for corner in raised.value.corners] == 4 * [False]
    assert all(-3.02 < corner.Z1 < -2.92 and corner.d < 0 for corner in raised.value.corners)


def test_field_names_ignore_latin_case():
    run = deltaq.calculate({"newn2edit": "1,5", "NEWCO2EDIT": "2", "NewRoEdit": "0,72"}, sep=",")
    assert run.delta_q == "0,0894"


@pytest.mark.parametrize("fields, error", [
    ({"T3Edit": "1"}, KeyError),
    ({"ТEdit": "1"}, KeyError),  # a Cyrillic Т is no Latin T
    ({"DeltaQEdit": "1"}, KeyError),
    ({"pedit": "1"}, KeyError),
    ({"T1Edit": "1", "t1edit": "2"}, ValueError),
    ({"T1Edit": -30}, TypeError),
], ids=["unknown", "cyrillic-letter", "result-field", "result-field-lower-case", "given-twice", "not-a-text"])
def test_fields_that_cannot_be_given(fields, error):
    with pytest.raises(error):
        deltaq.calculate({**CHANGED, **fields})


@pytest.mark.parametrize("fields, error, message", [
    (None, TypeError, "fields must be a mapping of field names to texts, not NoneType"),
    ([("T1Edit", "1")], TypeError, "fields must be a mapping of field names to texts, not list"),
    ({**CHANGED, 5: "1"}, TypeError, "a field name must be a str, not int"),
    ({**CHANGED, "T1Edit": b"1"}, TypeError, "the text of T1Edit must be a str, not bytes"),
    ({**CHANGED, "T1\ud800": "1"}, ValueError,
     "a field name holds a lone surrogate, which is no character: 'T1\\ud800'"),
    ({**CHANGED, "t1edit": "1\ud800"}, ValueError,
     "the text of T1Edit holds a lone surrogate, which is no character: '1\\ud800'"),
    ({**CHANGED, "T1Edit\x00": "1"}, ValueError, "a field name holds a NUL character: 'T1Edit\\x00'"),
    ({**CHANGED, "T1Edit": "1\x002"}, ValueError, "the text of T1Edit holds a NUL character: '1\\x002'"),
], ids=["none", "list-of-pairs", "name-not-a-text", "bytes-text", "surrogate-in-name", "surrogate-in-text",
        "nul-in-name", "nul-in-text"])
def test_fields_refused_with_what_is_wrong_where(fields, error, message):
    for call in (deltaq.calculate, lambda fields: deltaq.scan(fields, 2, 2)):
        with pytest.raises(error) as raised:
            call(fields)
        assert str(raised.value) == message


@pytest.mark.parametrize("locale, delta_q", [("ru_RU.UTF-8", "0,0894"), ("C", "0.0894")])
def test_results_take_the_regional_separator_without_sep(monkeypatch, locale, delta_q):
    monkeypatch.setenv("LC_ALL", locale)
    assert deltaq.calculate(CHANGED).delta_q == delta_q
    assert deltaq.calculate(CHANGED, sep="_").delta_q == "0_0894"


def test_fault_leaves_the_environment_as_it_was(fp_environment):
    fp_environment.set(0x0372, 0x00)
    before = fp_environment.read()
    try:
        deltaq.calculate({**CHANGED, "T2Edit": "-273.15"})
    except ZeroDivisionError:
        pass
    after = fp_environment.read()
    fp_environment.restore()
    assert modes(after) == modes(before)
