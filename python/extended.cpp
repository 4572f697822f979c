#include "python/extended.h"

#include <cstdint>
#include <cstring>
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

extended::Extended ExtendedAt(const char* bytes) {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndExponent, bytes + sizeof significand, sizeof signAndExponent);
    return extended::Extended::FromBits(signAndExponent, significand);
}

void StoreExtended(extended::Extended value, char* place) {
    const std::uint64_t significand = value.Significand();
    const std::uint16_t signAndExponent = value.SignAndExponent();
    char bytes[kLongDoubleBytes] = {};
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + sizeof significand, &signAndExponent, sizeof signAndExponent);
    std::memcpy(place, bytes, sizeof bytes);
}

extended::Extended ExtendedValue(py::handle value, const char* argument) {
    const py::array_t<long double> array = ExtendedArray(value, argument);
    if (array.ndim() != 0) {
        throw py::type_error(std::string(argument) + " must be a single number, not an array");
    }
    return ExtendedAt(reinterpret_cast<const char*>(array.data()));
}

py::object ExtendedScalar(extended::Extended value) {
    py::array_t<long double> holder = py::module_::import("numpy").attr("zeros")(py::tuple(), "longdouble");
    StoreExtended(value, reinterpret_cast<char*>(holder.mutable_data()));
    return holder[py::tuple()];
}

}  // namespace python
