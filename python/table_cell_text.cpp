#include "python/table_cell_text.h"

#include <cmath>
#include <memory>
#include <string>


namespace py = pybind11;

namespace python {
namespace {

// pandas.NA where pandas is loaded; a table cannot hold it otherwise, and pandas is never loaded
// here for a table that is not its own.
py::object PandasMissing() {
    const py::object pandas = py::module_::import("sys").attr("modules").attr("get")("pandas");
    return pandas.is_none() ? py::object(py::none()) : py::object(pandas.attr("NA"));
}

std::string Described(const CellPlace& place) {
    return "the cell of row " + std::to_string(place.row) + " in column " +
           py::repr(place.column).cast<std::string>();
}

// The decimal digits of an integer; Python refuses those of more than 4300 digits with its own
// ValueError, which says how to allow them.
std::string DigitsOf(py::handle integer) {
    const auto exact = py::reinterpret_steal<py::object>(PyNumber_Index(integer.ptr()));
    if (!exact) {
        throw py::error_already_set();
    }
    return py::str(exact).cast<std::string>();
}

// The shortest text that reads back to the same double, as Python's repr writes it.
std::string ShortestText(double value) {
    const std::unique_ptr<char, decltype(&PyMem_Free)> text(
        PyOS_double_to_string(value, 'r', 0, Py_DTSF_ADD_DOT_0, nullptr), &PyMem_Free);
    if (!text) {
        throw py::error_already_set();
    }
    return text.get();
}

}  // namespace

CellText::CellText(char decimalSeparator)
    : decimalSeparator_(decimalSeparator),
      numpyInteger_(py::module_::import("numpy").attr("integer")),
      numpyFloating_(py::module_::import("numpy").attr("floating")),
      pandasMissing_(PandasMissing()) {}

std::string CellText::operator()(py::handle cell, const CellPlace& place) const {
    PyObject* const object = cell.ptr();
    if (cell.is_none() || cell.is(pandasMissing_)) {
        return {};
    }
    if (PyUnicode_Check(object)) {
        // The place is worded only for a refused cell: a table may hold millions of them.
        Py_ssize_t size = 0;
        const char* const utf8 = PyUnicode_AsUTF8AndSize(object, &size);
        if (utf8 == nullptr) {
            PyErr_Clear();
            throw py::value_error(Described(place) + " holds a lone surrogate, which is no character: " +
                                  py::repr(cell).cast<std::string>());
        }
        std::string text(utf8, static_cast<std::size_t>(size));
        if (text.find('\0') != std::string::npos) {
            throw py::value_error(Described(place) + " holds a NUL character: " + py::repr(cell).cast<std::string>());
        }
        return text;
    }
    if (PyFloat_Check(object)) {
        const double value = PyFloat_AS_DOUBLE(object);
        return std::isnan(value) ? std::string() : WithSeparator(ShortestText(value));
    }
    if (!PyBool_Check(object) && (PyLong_Check(object) || py::isinstance(cell, numpyInteger_))) {
        return DigitsOf(cell);
    }
    if (py::isinstance(cell, numpyFloating_)) {
        // numpy writes its own types' shortest texts; NaN alone is unequal to itself.
        return cell.not_equal(cell) ? std::string() : WithSeparator(py::str(cell).cast<std::string>());
    }
    throw py::type_error(Described(place) + " must be a str, a real number or None, not " +
                         std::string(Py_TYPE(object)->tp_name));
}

std::string CellText::WithSeparator(std::string text) const {
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text[point] = decimalSeparator_;
    }
    return text;
}

}  // namespace python
