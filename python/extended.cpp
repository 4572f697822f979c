#include "python/extended.h"

#include <string>
#include <string_view>

namespace py = pybind11;

namespace python {

py::array_t<long double> ExtendedArray(py::handle value, const char* argument) {
    if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value)) {
        throw py::type_error(std::string(argument) + " must be a number or an array of numbers, not a text");
    }
    const py::module_ numpy = py::module_::import("numpy");
    const py::array array = numpy.attr("asarray")(value);
    // Booleans, integers, floats, and objects such as Python integers too large for int64.
    if (std::string_view("biufO").find(array.dtype().kind()) == std::string_view::npos) {
        throw py::type_error(std::string(argument) + " must be real: got an array of dtype " +
                             py::str(array.dtype()).cast<std::string>());
    }
    return array.attr("astype")(numpy.attr("longdouble"), py::arg("copy") = false);
}

long double ExtendedValue(py::handle value, const char* argument) {
    const py::array_t<long double> array = ExtendedArray(value, argument);
    if (array.ndim() != 0) {
        throw py::type_error(std::string(argument) + " must be a single number, not an array");
    }
    return *array.data();
}

py::object ExtendedScalar(long double value) {
    py::array_t<long double> holder = py::module_::import("numpy").attr("zeros")(py::tuple(), "longdouble");
    *holder.mutable_data() = value;
    return holder[py::tuple()];
}

}  // namespace python
