#include "python/extended.h"

#include <string>
#include <string_view>

namespace py = pybind11;

namespace python {
namespace {

std::string TypeName(py::handle value) {
    return Py_TYPE(value.ptr())->tp_name;
}

// An object array holds Python integers too large for int64 among other numbers, but it can hold
// anything: only what numpy widens exactly may pass (it would read a text, or None as NaN).
void RequireExactNumbers(const py::array& objects, const std::string& argument) {
    const py::module_ numpy = py::module_::import("numpy");
    const py::tuple exact = py::make_tuple(numpy.attr("bool_"), numpy.attr("integer"), numpy.attr("floating"));
    for (const py::handle element : objects.attr("flat")) {
        if (!PyLong_Check(element.ptr()) && !PyFloat_Check(element.ptr()) && !py::isinstance(element, exact)) {
            const std::string holder = objects.ndim() == 0 ? "" : "an array holding ";
            throw py::type_error(argument + " must be a number or an array of numbers, not " + holder +
                                 TypeName(element));
        }
    }
}

}  // namespace

py::array_t<long double> ExtendedArray(py::handle value, const char* argument) {
    if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value)) {
        throw py::type_error(std::string(argument) + " must be a number or an array of numbers, not a text");
    }
    if (py::isinstance(value, py::module_::import("numpy.ma").attr("MaskedArray"))) {
        throw py::type_error(std::string(argument) +
                             " must not be a masked array: the evaluation would ignore its mask");
    }
    const py::module_ numpy = py::module_::import("numpy");
    const py::array array = numpy.attr("asarray")(value);
    // Booleans, integers, floats, and objects such as Python integers too large for int64.
    const char kind = array.dtype().kind();
    if (std::string_view("biufO").find(kind) == std::string_view::npos) {
        throw py::type_error(std::string(argument) + " must be real: got an array of dtype " +
                             py::str(array.dtype()).cast<std::string>());
    }
    if (kind == 'O') {
        RequireExactNumbers(array, argument);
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
