"""deltaq.parse_number and deltaq.format_result: the texts of the window's fields."""
import numpy as np
import pytest
from conftest import CHANGED, bits, from_hex, modes, reference_rows

import deltaq

FORMAT_ROWS = reference_rows("format_vectors.csv")


@pytest.mark.parametrize("row", FORMAT_ROWS, ids=[row["value"] for row in FORMAT_ROWS])
def test_format_reference_vectors(row):
    value = from_hex(row["value"])
    assert deltaq.format_result(value, sep=".") == row["text"]
    assert deltaq.format_result(value, sep=",") == row["text"].replace(".", ",")


@pytest.mark.parametrize("text, expected", [
    ("0,12", "0.12"),
    ("0.12", "0.12"),
    ("1,000", "1"),
    ("  5 ", "5"),
    ("+7", "7"),
    ("-30", "-30"),
    ("5,", "5"),
    (",5", "0.5"),
    (",", "0"),
    ("1E", "1"),
    ("1e+", "1"),
    ("1,2E-3", "0.0012"),
    ("00012,3400", "12.34"),
    ("-1234567890123456789", "-1234567890123456789"),
    ("0,6833", "0.6833"),
], ids=lambda value: repr(value))
def test_parse_gives_the_nearest_extended_value(text, expected):
    value = deltaq.parse_number(text, sep=",")
    assert type(value) is np.longdouble
    assert bits(value) == bits(np.longdouble(expected))


def test_minus_zero_keeps_its_sign():
    assert np.signbit(deltaq.parse_number("-0", sep=","))


@pytest.mark.parametrize("text", ["1E600", "1E4931", "1E-999"])
def test_large_exponents_are_accepted(text):
    # beyond 10^27 the power of ten is not exact, so the last bits are the scaling's own
    ratio = deltaq.parse_number(text, sep=",") / np.longdouble(text)
    assert abs(ratio - 1) < 1e-17


def test_tiny_values_become_subnormal_without_failure():
    assert 0 < deltaq.parse_number("1E-4940", sep=",") < np.finfo(np.longdouble).tiny


@pytest.mark.parametrize("text, sep, shown", [
    ("", ",", ""),
    ("   ", ",", "   "),
    ("+", ",", "+"),
    ("E5", ",", "E5"),
    ("1,0,0", ",", "1,0,0"),
    ("1,0,0", ".", "1.0.0"),
    ("1,234.5", ",", "1,234,5"),
    ("1 000", ",", "1 000"),
    ("+ 7", ",", "+ 7"),
    ("\t7", ",", "\t7"),
    ("12а", ",", "12а"),  # a Cyrillic letter comes back in the message as it was typed
    ("5中", ",", "5\ufffd"),  # no Windows-1251 form: never a digit
    ("1E5000", ",", "1E5000"),
    ("1E4933", ",", "1E4933"),
    ("1.5.", "_", "1_5_"),
], ids=lambda value: repr(value))
def test_parse_failures_raise_value_error_with_the_conversion_message(text, sep, shown):
    with pytest.raises(ValueError) as raised:
        deltaq.parse_number(text, sep=sep)
    assert str(raised.value) == "'%s' is not a valid floating point value" % shown


@pytest.mark.parametrize("value, text", [
    (np.longdouble("0.12345"), "0,1235"),
    (np.longdouble("2.00005"), "2,0001"),
    (2.00005, "2"),  # the double lies further below 2.00005: the argument keeps its bits either way
    (-0.0, "0"),
    (np.longdouble("-0.00005"), "-0,0001"),
    (np.longdouble("0.99995"), "1"),
    (np.longdouble("-273.15"), "-273,15"),
    (10 ** 18, "1E18"),
    (-2e25, "-2E25"),
    (7, "7"),
    (np.float32(0.5), "0,5"),
], ids=lambda value: repr(value))
def test_format_result(value, text):
    assert deltaq.format_result(value, sep=",") == text


@pytest.mark.parametrize("value", ["2.5", np.array([1.0, 2.0]), 1j, None],
                         ids=["text", "array", "complex", "none"])
def test_format_result_takes_one_real_number(value):
    with pytest.raises(TypeError, match="^value "):
        deltaq.format_result(value)


@pytest.mark.parametrize("text, error, message", [
    ("2\ud800", ValueError, "text holds a lone surrogate, which is no character: '2\\ud800'"),
    (b"2,5", TypeError, "text must be a str, not bytes"),  # bytes of no stated encoding
    (None, TypeError, "text must be a str, not NoneType"),
], ids=["lone-surrogate", "bytes", "none"])
def test_parse_number_reads_texts_of_characters_only(text, error, message):
    with pytest.raises(error) as raised:
        deltaq.parse_number(text, sep=",")
    assert str(raised.value) == message


@pytest.mark.parametrize("sep", ["!", "~"], ids=["lowest", "highest"])
def test_separator_may_be_any_usable_character(sep):
    assert deltaq.format_result(2.5, sep=sep) == "2%s5" % sep
    assert deltaq.parse_number("2%s5" % sep, sep=sep) == 2.5
    assert deltaq.parse_number("2,5", sep=sep) == 2.5


@pytest.mark.parametrize("sep", ["", ",,", "中", "б", "5", "E", "\x00", "\ud800"],
                         ids=["empty", "two-characters", "outside-windows-1251", "cyrillic-letter", "digit",
                              "exponent-letter", "nul", "lone-surrogate"])
def test_separator_must_be_one_usable_character(sep):
    calls = [lambda: deltaq.format_result(2.5, sep=sep), lambda: deltaq.parse_number("2.5", sep=sep),
             lambda: deltaq.calculate(CHANGED, sep=sep), lambda: deltaq.scan(CHANGED, 2, 2, sep=sep)]
    for call in calls:
        with pytest.raises(ValueError, match="^sep must be one printable ASCII character"):
            call()


@pytest.mark.parametrize("sep, kind", [(b",", "bytes"), (5, "int"), (ord(","), "int"), ([","], "list")],
                         ids=["bytes", "int", "code-of-a-comma", "list"])
def test_separator_must_be_a_str(sep, kind):
    calls = [lambda: deltaq.format_result(2.5, sep=sep), lambda: deltaq.parse_number("2.5", sep=sep),
             lambda: deltaq.calculate(CHANGED, sep=sep), lambda: deltaq.scan(CHANGED, 2, 2, sep=sep)]
    for call in calls:
        with pytest.raises(TypeError) as raised:
            call()
        assert str(raised.value) == "sep must be a str or None, not " + kind


@pytest.mark.parametrize("locale, text", [("ru_RU.UTF-8", "2,5"), ("C", "2.5")])
def test_without_separator_the_regional_one_is_taken_at_each_call(monkeypatch, locale, text):
    monkeypatch.setenv("LC_ALL", locale)
    assert deltaq.format_result(2.5) == text
    assert deltaq.format_result(2.5, sep=":") == "2:5"
    assert deltaq.format_result(2.5) == text
    assert deltaq.parse_number("2,5") == deltaq.parse_number("2.5") == 2.5


def test_conversions_leave_the_environment_as_it_was(fp_environment):
    fp_environment.set(0x0A7F, 0x30)
    before = fp_environment.read()
    texts = [deltaq.format_result(1.5e20, sep=","), deltaq.format_result(0.1, sep=",")]
    try:
        deltaq.parse_number("1E4933", sep=",")
    except ValueError:
        texts.append("failed")
    after = fp_environment.read()
    fp_environment.restore()
    assert modes(after) == modes(before)
    assert texts == ["1,5E20", "0,1", "failed"]
