#pragma once

#include <cstddef>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "extended/extended.h"

// Python numbers and numpy arrays to extended values and back, with every bit kept: on x86-64,
// numpy.longdouble holds the x87 80-bit format in the first ten of its sixteen bytes, the significand
// and then the sign and exponent, little-endian; the rest is padding.
namespace python {

inline constexpr std::size_t kLongDoubleBytes = 16;

// The number that numpy.longdouble holds at `bytes`, which need not be aligned.
extended::Extended ExtendedAt(const char* bytes);

// Writes `value` as numpy.longdouble at `place`, its padding bytes zero, so that equal arrays are
// equal bytes.
void StoreExtended(extended::Extended value, char* place);

// Any real number or array of them as a longdouble array, each element read from its bits by
// extended::Extended and never converted by the processor, whose conversions follow the caller's
// rounding mode, x87 precision and denormals-as-zero: numpy.longdouble keeps its bits, Python floats
// and numpy's floats and integers widen exactly, Python integers beyond 64 bits round to nearest
// (OverflowError beyond the extended range). Other sequences are read element by element, numpy
// choosing no dtype for them. Texts, bytes, bytearray, memoryview, complex numbers, None, arrays
// holding other objects and masked arrays raise TypeError naming `argument`. Call with the GIL held.
pybind11::array_t<long double> ExtendedArray(pybind11::handle value, const char* argument);

// A single real number, as ExtendedArray converts it; an array of another shape raises TypeError.
extended::Extended ExtendedValue(pybind11::handle value, const char* argument);

// A numpy.longdouble scalar holding `value`, its padding bytes zero.
pybind11::object ExtendedScalar(extended::Extended value);

}  // namespace python
