#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>

namespace python {

// A table as a script hands it over, read for its column names and cells, and given back as the
// same kind with columns added:
// - a pandas.DataFrame, whose columns are its columns;
// - a mapping of columns: names to sequences of cells, all of one length;
// - an iterable of rows, each a mapping of names to cells; the columns are the names of every row,
//   in the order they first appear, and a row without one of them has no cell there (None).
class PythonTable {
public:
    // Anything else, a str, bytes, a row that is no mapping, or a column that is no sized sequence
    // (or is a str), raises TypeError; columns of unequal lengths ValueError.
    explicit PythonTable(pybind11::handle table);

    const std::vector<pybind11::object>& Names() const { return names_; }
    std::size_t RowCount() const { return rowCount_; }

    // An iterator over the cells of the column at `index`, row by row.
    pybind11::iterator Cells(std::size_t index) const;

    // A new table of the kind given, of its columns and rows as they were with `columns` after them:
    // a DataFrame from DataFrame.assign, a dict of columns, or a list of new dicts. The table given is
    // left as it was.
    pybind11::object With(const std::vector<std::pair<pybind11::str, pybind11::list>>& columns) const;

private:
    enum class Kind { Frame, Columns, Rows };

    Kind kind_;
    pybind11::object table_;  // the frame or mapping as given, or the rows as a list
    std::vector<pybind11::object> names_;
    std::size_t rowCount_ = 0;
};

}  // namespace python
