#include "python/separator_argument.h"

#include <string>

#include "calc/decimal_separator.h"

namespace py = pybind11;

namespace python {

char SeparatorArgument(py::handle separator) {
    if (separator.is_none()) {
        calc::RefreshDecimalSeparator();
        return calc::LocaleDecimalSeparator();
    }
    if (!py::isinstance<py::str>(separator)) {
        throw py::type_error("sep must be a str or None, not " + std::string(Py_TYPE(separator.ptr())->tp_name));
    }
    // The rule allows ASCII characters only, each of which is one byte of Windows-1251.
    if (PyUnicode_GetLength(separator.ptr()) == 1) {
        const Py_UCS4 character = PyUnicode_ReadChar(separator.ptr(), 0);
        if (character < 0x80 && calc::IsUsableDecimalSeparator(static_cast<char>(character))) {
            return static_cast<char>(character);
        }
    }
    throw py::value_error("sep must be " + std::string(calc::kDecimalSeparatorRule) + ", not " +
                          py::repr(separator).cast<std::string>());
}

}  // namespace python
