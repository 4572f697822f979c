"""The worked examples of help(deltaq) hold."""
import doctest
import pydoc

import pytest

import deltaq

DOCUMENTED = ["deltaq", "deltaq.compressibility_factor", "deltaq.parse_number", "deltaq.format_result",
              "deltaq.calculate", "deltaq.scan"]
EXAMPLES = {test.name: test for test in doctest.DocTestFinder().find(deltaq, globs={"deltaq": deltaq}) if test.examples}


@pytest.mark.parametrize("name", DOCUMENTED)
def test_worked_example_holds(name):
    runner = doctest.DocTestRunner()
    result = runner.run(EXAMPLES[name])
    assert result.failed == 0


@pytest.mark.parametrize("name", DOCUMENTED)
def test_help_shows_the_worked_example(name):
    first_example = EXAMPLES[name].examples[0].source.strip()
    assert first_example in pydoc.render_doc(deltaq, renderer=pydoc.plaintext)
