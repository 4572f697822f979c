#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

// Python numbers and numpy arrays to extended values and back, with every bit kept: numpy.longdouble
// is the same x87 80-bit format as `long double`.
namespace python {

// Any real number or array of them as a longdouble array: numpy.longdouble keeps its bits, Python
// floats and numpy's shorter floats and integers widen exactly, Python integers beyond 64 bits round
// to nearest. Texts, complex numbers, None, arrays holding other objects and masked arrays raise
// TypeError naming `argument`. Call with the GIL held.
pybind11::array_t<long double> ExtendedArray(pybind11::handle value, const char* argument);

// A single real number, as ExtendedArray converts it; an array of another shape raises TypeError.
long double ExtendedValue(pybind11::handle value, const char* argument);

// A numpy.longdouble scalar holding `value`, its padding bytes zero.
pybind11::object ExtendedScalar(long double value);

}  // namespace python
