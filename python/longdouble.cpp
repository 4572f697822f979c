#include "python/longdouble.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace py = pybind11;

namespace python {
namespace {

std::string TypeName(py::handle value) {
    return Py_TYPE(value.ptr())->tp_name;
}

template <typename T>
T Read(const char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Whether numpy's kind and size of element is one that NumberAt reads.
bool IsReadable(char kind, std::size_t size) {
    switch (kind) {
        case 'b':
            return size == 1;
        case 'i':
        case 'u':
            return size == 1 || size == 2 || size == 4 || size == 8;
        case 'f':
            return size == 2 || size == 4 || size == 8 || size == kLongDoubleBytes;
        default:
            return false;
    }
}

// One element of an IsReadable kind and size at `bytes`, in native byte order, from its bits alone:
// no conversion of the processor's, which would follow the caller's floating-point modes.
extended::Extended NumberAt(const char* bytes, char kind, std::size_t size) {
    using extended::Extended;
    if (kind == 'f') {
        switch (size) {
            case 2:
                return Extended::FromIeeeBits(Read<std::uint16_t>(bytes), 5, 10);
            case 4:
                return Extended::FromIeeeBits(Read<std::uint32_t>(bytes), 8, 23);
            case 8:
                return Extended::FromIeeeBits(Read<std::uint64_t>(bytes), 11, 52);
            default:
                return ExtendedAt(bytes);
        }
    }
    if (kind == 'u' && size == 8) {
        const std::uint64_t word = Read<std::uint64_t>(bytes);
        return Extended::FromMagnitude(false, {&word, 1});
    }
    switch (size) {
        case 1:
            return Extended::FromInteger(kind == 'i' ? Read<std::int8_t>(bytes) : Read<std::uint8_t>(bytes));
        case 2:
            return Extended::FromInteger(kind == 'i' ? Read<std::int16_t>(bytes) : Read<std::uint16_t>(bytes));
        case 4:
            return Extended::FromInteger(kind == 'i' ? Read<std::int32_t>(bytes) : Read<std::uint32_t>(bytes));
        default:
            return Extended::FromInteger(Read<std::int64_t>(bytes));
    }
}

// A Python integer of any size, rounded once to nearest with ties to even; beyond the extended range
// OverflowError naming `argument`.
extended::Extended IntegerValue(py::handle integer, const std::string& argument) {
    int overflow = 0;
    const long long small = PyLong_AsLongLongAndOverflow(integer.ptr(), &overflow);
    if (overflow == 0) {
        return extended::Extended::FromInteger(small);
    }
    // The magnitude's bytes, least significant first, as 64-bit words.
    const py::object magnitude = py::reinterpret_steal<py::object>(PyNumber_Absolute(integer.ptr()));
    const auto bits = magnitude.attr("bit_length")().cast<std::size_t>();
    std::vector<std::uint64_t> words((bits + 63) / 64);
    const std::string bytes = magnitude.attr("to_bytes")(words.size() * 8, "little").cast<std::string>();
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        words[k / 8] |= std::uint64_t{static_cast<unsigned char>(bytes[k])} << (k % 8 * 8);
    }
    const extended::Extended value = extended::Extended::FromMagnitude(overflow < 0, words);
    if (value.conditions & extended::kOverflow) {
        const std::string message = argument + " holds an integer of " + std::to_string(bits) + " bits, beyond the extended range";
        PyErr_SetString(PyExc_OverflowError, message.c_str());
        throw py::error_already_set();
    }
    return value;
}

// One element of an object array: a Python float or integer, or a number of numpy's own; anything
// else raises TypeError naming `argument`.
extended::Extended ObjectNumber(py::handle element, const py::module_& numpy, const std::string& argument,
                                const std::string& holder) {
    if (PyFloat_Check(element.ptr())) {
        return extended::Extended::FromIeeeBits(std::bit_cast<std::uint64_t>(PyFloat_AS_DOUBLE(element.ptr())), 11, 52);
    }
    if (PyLong_Check(element.ptr())) {
        return IntegerValue(element, argument);
    }
    if (py::isinstance(element, numpy.attr("generic"))) {
        const py::array scalar = numpy.attr("asarray")(element);
        const auto size = static_cast<std::size_t>(scalar.itemsize());
        if (IsReadable(scalar.dtype().kind(), size)) {
            return NumberAt(static_cast<const char*>(scalar.data()), scalar.dtype().kind(), size);
        }
    }
    throw py::type_error(argument + " must be a number or an array of numbers, not " + holder + TypeName(element));
}

}  // namespace

py::array_t<long double> ExtendedArray(py::handle value, const char* argument) {
    if (py::isinstance<py::str>(value)) {
        throw py::type_error(std::string(argument) + " must be a number or an array of numbers, not a text");
    }
    // numpy would read their bytes as small integers.
    if (PyBytes_Check(value.ptr()) || PyByteArray_Check(value.ptr()) || PyMemoryView_Check(value.ptr())) {
        throw py::type_error(std::string(argument) + " must be a number or an array of numbers, not " + TypeName(value));
    }
    if (py::isinstance(value, py::module_::import("numpy.ma").attr("MaskedArray"))) {
        throw py::type_error(std::string(argument) +
                             " must not be a masked array: the evaluation would ignore its mask");
    }
    const py::module_ numpy = py::module_::import("numpy");
    // numpy's arrays and scalars keep their dtype; anything else becomes an array of the objects it
    // holds, so that numpy converts none of its numbers (a list of integers and floats would become
    // doubles).
    const bool ofNumpy = py::isinstance<py::array>(value) || py::isinstance(value, numpy.attr("generic"));
    py::array array = ofNumpy ? numpy.attr("asarray")(value) : numpy.attr("asarray")(value, "object");
    const char kind = array.dtype().kind();
    const auto size = static_cast<std::size_t>(array.itemsize());
    if (kind != 'O' && !IsReadable(kind, size)) {
        throw py::type_error(std::string(argument) + " must be real: got an array of dtype " +
                             py::str(array.dtype()).cast<std::string>());
    }
    if (!array.dtype().attr("isnative").cast<bool>()) {
        array = array.attr("astype")(array.dtype().attr("newbyteorder")("="));  // swaps bytes, converts nothing
    }
    if (kind == 'f' && size == kLongDoubleBytes) {
        return array;
    }
    py::array_t<long double> result = numpy.attr("empty")(array.attr("shape"), "longdouble");
    char* const target = reinterpret_cast<char*>(result.mutable_data());
    if (kind == 'O') {
        const std::string holder = array.ndim() == 0 ? "" : "an array holding ";
        std::size_t k = 0;
        for (const py::handle element : array.attr("flat")) {
            StoreExtended(ObjectNumber(element, numpy, argument, holder), target + k++ * kLongDoubleBytes);
        }
        return result;
    }
    const py::array elements = numpy.attr("ascontiguousarray")(array);
    const char* const source = static_cast<const char*>(elements.data());
    const auto count = static_cast<std::size_t>(elements.size());
    {
        const py::gil_scoped_release unlocked;
        for (std::size_t k = 0; k < count; ++k) {
            StoreExtended(NumberAt(source + k * size, kind, size), target + k * kLongDoubleBytes);
        }
    }
    return result;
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
