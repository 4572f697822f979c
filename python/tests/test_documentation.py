"""The worked examples of help(deltaq) hold."""
import doctest

import pytest

import deltaq

DOCUMENTED = ["deltaq", "deltaq.compressibility_factor", "deltaq.parse_number", "deltaq.format_result",
              "deltaq.calculate", "deltaq.calculate_table", "deltaq.scan"]
EXAMPLES = {test.name: test for test in doctest.DocTestFinder().find(deltaq, globs={"deltaq": deltaq}) if test.examples}


@pytest.mark.parametrize("name", DOCUMENTED)
def test_worked_example_holds(name):
    runner = doctest.DocTestRunner()
    result = runner.run(EXAMPLES[name])
    assert result.failed == 0


def test_help_states_the_separator_rule_that_is_checked():
    with pytest.raises(ValueError) as raised:
        deltaq.parse_number("2.5", sep="5")
    rule = str(raised.value).removeprefix("sep must be ").rpartition(", not ")[0]
    assert rule and rule in deltaq.parse_number.__doc__
