#include "python/python_table.h"

#include <string>

namespace py = pybind11;

namespace python {
namespace {

constexpr const char* kKinds = "a pandas DataFrame, a mapping of columns or an iterable of rows (mappings)";

std::string TypeName(py::handle object) { return Py_TYPE(object.ptr())->tp_name; }

// Only a loaded pandas can have made a DataFrame, so it is never imported here.
bool IsDataFrame(py::handle table) {
    const py::object pandas = py::module_::import("sys").attr("modules").attr("get")("pandas");
    return !pandas.is_none() && py::isinstance(table, pandas.attr("DataFrame"));
}

bool IsMapping(py::handle object) {
    return py::isinstance(object, py::module_::import("collections.abc").attr("Mapping"));
}

// A text is a sequence of characters, never a column or a row of cells.
bool IsText(py::handle object) {
    return PyUnicode_Check(object.ptr()) || PyBytes_Check(object.ptr()) || PyByteArray_Check(object.ptr());
}

}  // namespace

PythonTable::PythonTable(py::handle table) {
    if (IsDataFrame(table)) {
        kind_ = Kind::Frame;
        table_ = py::reinterpret_borrow<py::object>(table);
        for (const py::handle name : table.attr("columns")) {
            names_.push_back(py::reinterpret_borrow<py::object>(name));
        }
        rowCount_ = py::len(table);
        return;
    }
    if (IsMapping(table)) {
        kind_ = Kind::Columns;
        table_ = py::reinterpret_borrow<py::object>(table);
        for (const py::handle item : table.attr("items")()) {
            const py::tuple entry = py::reinterpret_borrow<py::tuple>(item);
            const Py_ssize_t length = IsText(entry[1]) ? -1 : PyObject_Length(entry[1].ptr());
            if (length < 0) {
                PyErr_Clear();
                throw py::type_error("column " + py::repr(entry[0]).cast<std::string>() +
                                     " must be a sequence of cells, not " + TypeName(entry[1]));
            }
            if (!names_.empty() && static_cast<std::size_t>(length) != rowCount_) {
                throw py::value_error("column " + py::repr(entry[0]).cast<std::string>() + " has " +
                                      std::to_string(length) + " cells, column " +
                                      py::repr(names_.front()).cast<std::string>() + " " + std::to_string(rowCount_));
            }
            names_.push_back(py::reinterpret_borrow<py::object>(entry[0]));
            rowCount_ = static_cast<std::size_t>(length);
        }
        return;
    }
    kind_ = Kind::Rows;
    const auto rows = py::reinterpret_steal<py::object>(IsText(table) ? nullptr : PyObject_GetIter(table.ptr()));
    if (!rows) {
        PyErr_Clear();
        throw py::type_error(std::string("a table must be ") + kKinds + ", not " + TypeName(table));
    }
    py::list list;
    py::dict seen;  // the names so far, in the order they first appear
    for (const py::handle row : rows) {
        if (!IsMapping(row)) {
            throw py::type_error(std::string("a table must be ") + kKinds + ", but row " + std::to_string(py::len(list)) +
                                 " is a " + TypeName(row));
        }
        for (const py::handle name : row) {
            if (!seen.contains(name)) {
                seen[name] = py::none();
                names_.push_back(py::reinterpret_borrow<py::object>(name));
            }
        }
        list.append(row);
    }
    rowCount_ = py::len(list);
    table_ = std::move(list);
}

py::iterator PythonTable::Cells(std::size_t index) const {
    const py::object& name = names_[index];
    switch (kind_) {
        case Kind::Frame: {
            // numpy's own scalars, not Python's, so that a float32 keeps its shortest text.
            const auto all = py::reinterpret_steal<py::object>(PySlice_New(nullptr, nullptr, nullptr));
            return py::iter(table_.attr("iloc")[py::make_tuple(all, index)].attr("to_numpy")());
        }
        case Kind::Columns:
            return py::iter(table_[name]);
        case Kind::Rows:
            break;
    }
    py::list cells;
    for (const py::handle row : table_) {
        cells.append(row.attr("get")(name));
    }
    return py::iter(cells);
}

py::object PythonTable::With(const std::vector<std::pair<py::str, py::list>>& columns) const {
    switch (kind_) {
        case Kind::Frame: {
            py::dict added;
            for (const auto& [name, cells] : columns) {
                added[name] = cells;
            }
            return table_.attr("assign")(**added);
        }
        case Kind::Columns: {
            py::dict result;
            for (const py::object& name : names_) {
                result[name] = table_[name];
            }
            for (const auto& [name, cells] : columns) {
                result[name] = cells;
            }
            return result;
        }
        case Kind::Rows:
            break;
    }
    const py::object newDict = py::module_::import("builtins").attr("dict");
    py::list rows;
    std::size_t index = 0;
    for (const py::handle row : table_) {
        py::object copy = newDict(row);
        for (const auto& [name, cells] : columns) {
            copy[name] = cells[index];
        }
        rows.append(copy);
        ++index;
    }
    return rows;
}

}  // namespace python
