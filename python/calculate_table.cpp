#include "python/calculate_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "calc/fields.h"
#include "python/field_texts.h"
#include "python/python_table.h"
#include "python/separator_argument.h"
#include "python/signal_check.h"
#include "python/table_cell_text.h"
#include "python/utf8_text.h"
#include "table/header_words.h"
#include "table/row_calculation.h"
#include "table/table_columns.h"
#include "table/table_error.h"

namespace py = pybind11;

namespace python {
namespace {

// Rows read into texts with the GIL, then calculated without it: enough that taking the GIL back is
// rare, few enough that their texts take little memory.
constexpr std::size_t kRowsPerRelease = 1024;

// Which of a table's columns give the fields, and the Columns of a record holding only their texts.
struct FieldLayout {
    table::Columns columns;            // over records of the field columns' texts, in `sources` order
    std::vector<std::size_t> sources;  // the table's column of each text of such a record
};

std::string HeaderText(py::handle name) {
    return PyUnicode_Check(name.ptr()) ? Utf8Of(name, "a column name") : py::str(name).cast<std::string>();
}

// Whether the names are 0, 1, 2, …, as pandas numbers the columns of rows given as lists.
bool NumberedInOrder(const std::vector<py::object>& names) {
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (!names[k].equal(py::int_(k))) {
            return false;
        }
    }
    return true;
}

std::string Quoted(const std::string& utf8) { return py::repr(py::str(utf8)).cast<std::string>(); }

std::string Worded(const table::TableError& error) {
    if (error.kind == table::TableError::Kind::ResultColumn) {
        return "column " + Quoted(error.detail) + " names a result, which the table gains and cannot give";
    }
    return "column " + Quoted(error.detail) + " names " + std::string(table::FieldOfHeader(error.detail)->name) +
           ", as an earlier column does";
}

FieldLayout LayoutOf(const std::vector<py::object>& names) {
    FieldLayout layout;
    if (names.empty()) {
        return layout;
    }
    std::vector<std::string> header;
    for (const py::object& name : names) {
        header.push_back(HeaderText(name));
    }
    table::Columns read;
    try {
        read = table::ReadColumns(header);
    } catch (const table::TableError& error) {
        throw py::value_error(Worded(error));
    }
    // Names are never a row of cases: only numbered columns are read as a batch line is.
    if (!read.headerRow && !NumberedInOrder(names)) {
        throw py::value_error("no column name names an input field (by its name such as 'NewN2Edit', or a caption "
                              "such as 'N2'), and the names are not 0, 1, 2, … of the fields in window order");
    }
    for (std::size_t field = 0; field < calc::kInputFieldCount; ++field) {
        // A numbered table of fewer than eleven columns leaves the last fields to the fixed texts.
        if (const auto column = read.fieldColumn[field]; column && *column < names.size()) {
            layout.columns.fieldColumn[field] = layout.sources.size();
            layout.sources.push_back(*column);
        }
    }
    return layout;
}

// A field is either a column or a fixed text: given both ways, one of them would be ignored.
void RefuseFieldsGivenTwice(const FieldLayout& layout, const std::vector<py::object>& names,
                            const py::kwargs& fixedTexts) {
    for (const auto& [name, text] : fixedTexts) {
        const calc::FieldDefault* field = calc::FindField(Utf8Of(name, "a field name"));
        if (const auto slot = layout.columns.fieldColumn[static_cast<std::size_t>(field - calc::kFields.data())]) {
            throw py::value_error(std::string(field->name) + " is given both as column " +
                                  py::repr(names[layout.sources[*slot]]).cast<std::string>() + " and as " +
                                  py::str(name).cast<std::string>() + "=");
        }
    }
}

py::object NextCell(const py::iterator& cells, const py::handle name, std::size_t row, std::size_t rowCount) {
    auto cell = py::reinterpret_steal<py::object>(PyIter_Next(cells.ptr()));
    if (!cell) {
        if (PyErr_Occurred()) {
            throw py::error_already_set();
        }
        throw py::value_error("column " + py::repr(name).cast<std::string>() + " ended after " + std::to_string(row) +
                              " of its " + std::to_string(rowCount) + " cells");
    }
    return cell;
}

}  // namespace

py::object CalculateTable(py::handle rows, py::handle separator, const py::kwargs& fixedTexts) {
    const PythonTable table(rows);
    const calc::FieldTable fixed = FieldTableOf(fixedTexts);
    const char decimalSeparator = SeparatorArgument(separator);
    const std::vector<py::object>& names = table.Names();
    const FieldLayout layout = LayoutOf(names);
    RefuseFieldsGivenTwice(layout, names, fixedTexts);

    std::vector<py::iterator> cells;
    for (const std::size_t source : layout.sources) {
        cells.push_back(table.Cells(source));
    }
    const CellText text(decimalSeparator);
    std::array<py::list, table::kResultHeaders.size()> results;
    std::vector<std::vector<std::string>> records;
    std::vector<table::RowResults> calculated;
    SignalCheck interrupted;
    for (std::size_t first = 0; first < table.RowCount(); first += kRowsPerRelease) {
        const std::size_t count = std::min(kRowsPerRelease, table.RowCount() - first);
        records.assign(count, {});
        for (std::size_t k = 0; k < count; ++k) {
            for (std::size_t slot = 0; slot < cells.size(); ++slot) {
                const py::handle name = names[layout.sources[slot]];
                records[k].push_back(text(NextCell(cells[slot], name, first + k, table.RowCount()), {first + k, name}));
            }
        }
        calculated.resize(count);
        {
            const py::gil_scoped_release unlocked;
            for (std::size_t k = 0; k < count; ++k) {
                interrupted();
                calculated[k] = table::CalculateRow(layout.columns, records[k], fixed, decimalSeparator);
            }
        }
        for (const table::RowResults& row : calculated) {
            results[0].append(py::str(row.deltaQ));
            results[1].append(py::str(row.temperature));
            results[2].append(py::str(row.pressure));
            results[3].append(py::str(row.message));
        }
    }
    std::vector<std::pair<py::str, py::list>> columns;
    for (std::size_t k = 0; k < results.size(); ++k) {
        columns.emplace_back(std::string(table::kResultHeaders[k]), results[k]);
    }
    return table.With(columns);
}

}  // namespace python
