"""deltaq.calculate_table: the calculate command on every row of a DataFrame, a mapping of columns or
a list of rows, given back as the same kind with the result columns."""
import datetime
import decimal
import os
import pathlib
import subprocess
import sys

import numpy as np
import pandas as pd
import pytest
from conftest import CHANGED, deltaq_cases, result_while_other_threads_run

import deltaq

RESULTS = ["ΔQ, %", "t, °C", "p, кПа", "Сообщение"]
INPUT_ERROR = "Введите данные для расчета!"
CASES = deltaq_cases.COMMAND_CASES


def expected(texts):
    """What calculate gives for the texts, as a row's four result cells."""
    try:
        run = deltaq.calculate(texts, sep=",")
    except deltaq.InputError as error:
        return ("", "", "", str(error))
    except ArithmeticError as error:
        # A row shows the fault report, which ends the message with a period as the window's does.
        return ("", "", "", str(error) + ".")
    return (run.delta_q, run.t, run.p, "")


def result_rows(table):
    """The four result cells of each row, whatever kind the table is."""
    if isinstance(table, pd.DataFrame):
        return list(table[RESULTS].itertuples(index=False, name=None))
    if isinstance(table, dict):
        return list(zip(*(table[name] for name in RESULTS)))
    return [tuple(row[name] for name in RESULTS) for row in table]


# The cases as each kind of table: columns named by the fields, or numbered in window order.
KINDS = {
    "list of rows": lambda rows: rows,
    "mapping of columns": lambda rows: {name: [row[name] for row in rows] for name in deltaq_cases.FIELDS},
    "DataFrame": pd.DataFrame,
    "numbered DataFrame": lambda rows: pd.DataFrame([list(row.values()) for row in rows]),
}


@pytest.mark.parametrize("kind", KINDS)
def test_every_row_gets_what_calculate_gives_for_its_texts(kind):
    rows = [dict(case.texts) for case in CASES]
    table = deltaq.calculate_table(KINDS[kind](rows), sep=",")
    assert result_rows(table) == [expected(case.texts) for case in CASES]
    assert {case.ends for case in CASES} == {"results", "input error", "fault"}


def worked_example_row(**cells):
    return {"Дата": datetime.date(2024, 5, 1), "N2 изм": "1,5", "CO2 изм": "2", "ρ изм": "0,72", **cells}


def test_each_kind_comes_back_as_it_was_given_with_the_results_after_its_own_columns():
    rows = [worked_example_row(), worked_example_row(**{"CO2 изм": "x"})]
    given = [dict(row) for row in rows]
    returned = deltaq.calculate_table(given, sep=",")
    assert given == rows
    assert [list(row) for row in returned] == [list(rows[0]) + RESULTS] * 2
    assert returned[0]["Дата"] is rows[0]["Дата"]
    assert result_rows(returned) == [("0,0894", "-30", "500", ""), ("", "", "", INPUT_ERROR)]

    columns = {name: [row[name] for row in rows] for name in rows[0]}
    returned = deltaq.calculate_table(columns, sep=",")
    assert type(returned) is dict and list(returned) == list(columns) + RESULTS
    assert all(returned[name] is columns[name] for name in columns)
    assert returned["ΔQ, %"] == ["0,0894", ""]

    frame = pd.DataFrame(rows, index=["май", "июнь"])
    returned = deltaq.calculate_table(frame, sep=",")
    assert list(frame.columns) == list(rows[0])
    assert list(returned.columns) == list(rows[0]) + RESULTS
    assert list(returned.index) == ["май", "июнь"]
    assert returned.loc["июнь", "Сообщение"] == INPUT_ERROR


@pytest.mark.parametrize("table, fixed, results", [
    # A row without a field column's key has an empty cell there, as a short record of a file.
    ([worked_example_row(), {"N2 изм": "1,5", "ρ изм": "0,72", "CO2 изм": None}],
     {}, [("0,0894", "-30", "500", ""), ("", "", "", INPUT_ERROR)]),
    ([worked_example_row(), {"N2 изм": "1,5", "ρ изм": "0,72"}],
     {}, [("0,0894", "-30", "500", ""), ("", "", "", INPUT_ERROR)]),
    # Fields that are no column: from the fixed texts, else the window's defaults.
    ([{"T1": "20", "t2": "20"}], CHANGED, [("0,0484", "20", "500", "")]),
    ([{"NewCO2Edit": "2"}], {"NewN2Edit": "1,5", "newroedit": "0,72", "P2EDIT": "300"}, [("0,0576", "-30", "300", "")]),
    ([{}, {}], CHANGED, [("0,0894", "-30", "500", "")] * 2),
    # Numbered columns are the first fields in window order, the others fixed.
    (pd.DataFrame([["20", "20"]]), CHANGED, [("0,0484", "20", "500", "")]),
    (pd.DataFrame([["20", "20", "300", "300", "100", "0,12", "1,01", "0,6833", "1,5", "2", "0,72", "Ф-1"]]), {},
     [("0,0282", "20", "300", "")]),
    ([], CHANGED, []),
], ids=["missing-cell", "missing-key", "fixed-range", "fixed-case-free-names", "no-columns", "numbered-two",
        "numbered-with-label", "no-rows"])
def test_fields_come_from_columns_then_fixed_texts_then_defaults(table, fixed, results):
    assert result_rows(deltaq.calculate_table(table, sep=",", **fixed)) == results


@pytest.mark.parametrize("table", [{"N2 изм": []}, pd.DataFrame({"N2 изм": []})], ids=["columns", "DataFrame"])
def test_a_table_without_rows_gains_empty_result_columns(table):
    returned = deltaq.calculate_table(table, sep=",", NewCO2Edit="2", NewRoEdit="0,72")
    assert list(returned.keys()) == ["N2 изм"] + RESULTS
    assert all(len(returned[name]) == 0 for name in RESULTS)


# T1 and T2 both from the cell, so that t shows the number its text reads as.
@pytest.mark.parametrize("cell, t", [
    ("12,5", "12,5"),
    (12, "12"),
    (np.int16(-7), "-7"),
    (10**30, "1E30"),
    (2.5, "2,5"),
    (1e20, "1E20"),
    (np.float64(-0.25), "-0,25"),
    # Its own type's shortest text: the float32 value widened to a double is 12345.669921875.
    (np.float32(12345.67), "12345,67"),
    (np.longdouble("-40.25"), "-40,25"),
    (None, None),
    ("", None),
    (float("nan"), None),
    (np.float32("nan"), None),
    (pd.NA, None),
    (float("inf"), None),
    (np.longdouble("-inf"), None),
], ids=repr)
@pytest.mark.parametrize("kind", [dict, pd.DataFrame], ids=["mapping", "DataFrame"])
def test_cells_become_the_texts_a_spreadsheet_shows(cell, t, kind):
    fixed = {name: text for name, text in CHANGED.items() if name not in ("T1Edit", "T2Edit")}
    returned = deltaq.calculate_table(kind({"T1": [cell], "T2": [cell]}), sep=",", **fixed)
    returned = {name: list(returned[name]) for name in RESULTS}
    assert (returned["t, °C"], returned["Сообщение"]) == (([t], [""]) if t else ([""], [INPUT_ERROR]))


@pytest.mark.parametrize("cell, error", [
    (True, TypeError),
    (np.bool_(False), TypeError),
    (b"1,5", TypeError),
    (decimal.Decimal("1.5"), TypeError),
    (complex(1, 0), TypeError),
    (datetime.date(2024, 5, 1), TypeError),
    ("1\0", ValueError),
    ("\ud800", ValueError),
], ids=repr)
def test_a_cell_that_is_no_text_or_number_names_its_place(cell, error):
    with pytest.raises(error, match=r"row 1 in column 'N2 изм'"):
        deltaq.calculate_table({"N2 изм": ["1,5", cell]}, sep=",")


def test_other_columns_are_carried_through_unread():
    rows = [{**worked_example_row(), "Метка": object(), 7: b"\0"}]
    returned = deltaq.calculate_table(rows, sep=",")
    assert returned[0]["Метка"] is rows[0]["Метка"] and returned[0][7] == b"\0"
    assert returned[0]["ΔQ, %"] == "0,0894"


@pytest.mark.parametrize("table, fixed, error, message", [
    ({"N2 изм": ["1,5"], "NewN2Edit": ["1,5"]}, {}, ValueError, "'NewN2Edit' names NewN2Edit, as an earlier"),
    (pd.DataFrame([["1,5", "1,5"]], columns=["n2 изм", "n2 изм"]), {}, ValueError, "names NewN2Edit"),
    ({"N2 изм": ["1,5"], "ΔQ, %": [""]}, {}, ValueError, "'ΔQ, %' names a result"),
    ([{"N2 изм": "1,5", "T": "20"}], {}, ValueError, "'T' names a result"),
    ([{"N2 изм": "1,5", "Сообщение": ""}], {}, ValueError, "names a result"),
    ({"Азот": ["1,5"]}, {"N2Edit": "1"}, ValueError, "N2Edit is given both as column 'Азот' and as N2Edit="),
    (pd.DataFrame([["20"]]), {"t1edit": "20"}, ValueError, "T1Edit is given both as column 0"),
    ({"date": ["1"], "meter": ["2"]}, {}, ValueError, "no column name names an input field"),
    (pd.DataFrame([["20", "20"]], columns=[1, 2]), {}, ValueError, "no column name names an input field"),
    ({"N2 изм": ["1,5", "1,5"], "CO2 изм": ["2"]}, {}, ValueError, "'CO2 изм' has 1 cells, column 'N2 изм' 2"),
    ({"N2 изм": ["1,5"]}, {"N3Edit": "1"}, KeyError, "'N3Edit' is not an input field"),
    ({"N2 изм": ["1,5"]}, {"DeltaQEdit": "1"}, KeyError, "result field"),
    ({"N2 изм": 1.5}, {}, TypeError, "column 'N2 изм' must be a sequence of cells, not float"),
    ({"N2 изм": "1,5"}, {}, TypeError, "must be a sequence of cells, not str"),
    ([["1,5"]], {}, TypeError, "row 0 is a list"),
    ("N2 изм", {}, TypeError, "not str"),
    (5, {}, TypeError, "not int"),
], ids=["duplicated", "duplicated-frame-labels", "result-header", "result-caption", "message-header",
        "column-and-fixed", "numbered-and-fixed", "no-field-names", "numbers-not-in-order", "unequal-columns",
        "unknown-fixed-field", "fixed-result-field", "scalar-column", "text-column", "row-not-mapping",
        "text-table", "number-table"])
def test_tables_that_cannot_be_read_raise_before_any_row(table, fixed, error, message):
    with pytest.raises(error) as raised:
        deltaq.calculate_table(table, sep=",", **fixed)
    assert message in str(raised.value)


def test_a_column_shorter_than_its_length_says_so():
    class Short:
        def __len__(self):
            return 3

        def __iter__(self):
            return iter(["1,5"])

    with pytest.raises(ValueError, match="column 'N2 изм' ended after 1 of its 3 cells"):
        deltaq.calculate_table({"N2 изм": Short()}, sep=",", NewCO2Edit="2", NewRoEdit="0,72")


def test_other_threads_run_during_a_long_table():
    columns = {name: [text] * 20_000 for name, text in CHANGED.items()}
    result, ran_meanwhile = result_while_other_threads_run(lambda: deltaq.calculate_table(columns, sep=","))
    assert ran_meanwhile
    assert result["ΔQ, %"] == ["0,0894"] * 20_000


# Lists and mappings need no pandas: it is not imported for them, nor looked for when it cannot be.
WITHOUT_PANDAS = r"""
import sys
import deltaq
from conftest import CHANGED

rows = [dict(CHANGED)]
columns = {name: [text] for name, text in CHANGED.items()}
seen = [deltaq.calculate_table(rows, sep=",")[0]["ΔQ, %"], deltaq.calculate_table(columns, sep=",")["ΔQ, %"][0]]
print("pandas" in sys.modules)
sys.modules["pandas"] = None  # as where pandas is not installed: import pandas fails
seen += [deltaq.calculate_table(rows, sep=",")[0]["ΔQ, %"], deltaq.calculate_table(columns, sep=",")["ΔQ, %"][0]]
print(*seen)
"""


def test_lists_and_mappings_need_no_pandas():
    path = [str(pathlib.Path(__file__).parent), str(pathlib.Path(deltaq.__file__).parent)]
    run = subprocess.run([sys.executable, "-c", WITHOUT_PANDAS], capture_output=True, text=True, timeout=60,
                         env={**os.environ, "PYTHONPATH": os.pathsep.join(path)})
    assert run.stdout.split() == ["False"] + ["0,0894"] * 4, run.stderr
