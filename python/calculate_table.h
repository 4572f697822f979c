#pragma once

#include <pybind11/pybind11.h>

namespace python {

// deltaq.calculate_table: the calculate command on every row of a table (PythonTable), each row's
// field columns read as CellText writes them and every other input field from `fixedTexts` (as
// FieldTableOf reads a mapping) over the window's defaults; the same kind of table given back with
// the four result columns after its own. The columns are named as a header row of deltaq --table
// names them, or 0, 1, 2, … for the fields in window order. The rows are calculated without the GIL,
// a block at a time, and a signal handler's exception (Ctrl-C's KeyboardInterrupt) ends the call.
pybind11::object CalculateTable(pybind11::handle rows, pybind11::handle separator, const pybind11::kwargs& fixedTexts);

}  // namespace python
