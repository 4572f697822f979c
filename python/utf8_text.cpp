#include "python/utf8_text.h"

namespace py = pybind11;

namespace python {

std::string Utf8Of(py::handle text, const std::string& what) {
    if (!py::isinstance<py::str>(text)) {
        throw py::type_error(what + " must be a str, not " + std::string(Py_TYPE(text.ptr())->tp_name));
    }
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (utf8 == nullptr) {
        PyErr_Clear();
        throw py::value_error(what + " holds a lone surrogate, which is no character: " +
                              py::repr(text).cast<std::string>());
    }
    return {utf8, static_cast<std::size_t>(size)};
}

}  // namespace python
