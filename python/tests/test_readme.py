"""The README's Python examples run as shown."""
import pathlib
import re

import pytest

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"
CALCULATION, PLOT = re.findall(r"```python\n(.*?)```", README.read_text(encoding="utf-8"), re.DOTALL)


@pytest.fixture
def run_example(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("MPLBACKEND", "Agg")
    return lambda source: exec(compile(source, str(README), "exec"), {})


def test_calculation_example_prints_the_worked_example(run_example, capsys):
    run_example(CALCULATION)
    assert capsys.readouterr().out.splitlines()[0] == "0,0894 -30 500"


def test_plot_example_draws_the_range(run_example, tmp_path):
    run_example(PLOT)
    assert (tmp_path / "delta_q.png").read_bytes().startswith(b"\x89PNG")
