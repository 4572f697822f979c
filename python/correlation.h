#pragma once

#include <pybind11/pybind11.h>

namespace python {

// deltaq.compressibility_factor: CompressibilityFactor element by element over the broadcast of the
// four arguments, without the GIL while the elements are evaluated, a signal handler's exception
// (Ctrl-C's KeyboardInterrupt) ending the evaluation. All scalars give a
// numpy.longdouble, anything else a longdouble array of the broadcast shape. The first faulting
// element raises its arithmetic fault; the caller's floating-point environment is left as it was.
// The elements are spread over threads as JobCount reads `jobs`; every count gives the same array
// and the same first fault.
pybind11::object EvaluateCompressibilityFactor(pybind11::handle T, pybind11::handle p, pybind11::handle rho,
                                              pybind11::handle x, pybind11::handle jobs);

}  // namespace python
