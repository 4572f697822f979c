#pragma once

#include <cstddef>
#include <string>

#include <pybind11/pybind11.h>

namespace python {

// Where a cell is, for the message of one that cannot be a text.
struct CellPlace {
    std::size_t row;            // counted from 0, as Python counts
    pybind11::handle column;    // the column's name
};

// The text that a cell of a field column gives the calculation, as a spreadsheet would show it:
// - a str as it is;
// - None, NaN and pandas.NA as an empty text, as an empty cell;
// - an integer, Python's or numpy's (not a bool), as its decimal digits;
// - a float as the shortest text that reads back to the same value of its own type (Python's repr of
//   a float, numpy's str of a numpy.float32 or numpy.longdouble), its decimal point written as the
//   decimal separator: 0.1 gives "0,1" with ",", 1e-05 gives "1e-05", an infinity "inf", which is
//   no number to the calculation.
// Anything else raises TypeError, a str holding a NUL or a lone surrogate ValueError, each naming
// the cell's place.
class CellText {
public:
    // Call with the GIL held, as for every call of the object.
    explicit CellText(char decimalSeparator);

    std::string operator()(pybind11::handle cell, const CellPlace& place) const;

private:
    std::string WithSeparator(std::string text) const;

    char decimalSeparator_;
    pybind11::object numpyInteger_;
    pybind11::object numpyFloating_;
    pybind11::object pandasMissing_;  // pandas.NA, or None while pandas is not loaded
};

}  // namespace python
