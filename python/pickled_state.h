#pragma once

#include <pybind11/pybind11.h>

#include "calc/calc_btn_click.h"
#include "python/calculate.h"
#include "python/scan.h"

// The state that pickle and copy.deepcopy keep of the module's result objects, so that they cross
// process boundaries (multiprocessing), inside an exception or on their own. The state is what
// Python sees of each object: its numbers as numpy.longdouble, which keep every bit.
namespace python {

pybind11::tuple CornerState(const calc::Corner& corner);
calc::Corner CornerOfState(const pybind11::tuple& state);

pybind11::tuple CalculationState(const Calculation& run);
Calculation CalculationOfState(const pybind11::tuple& state);

pybind11::tuple ScanState(const Scan& scan);
Scan ScanOfState(const pybind11::tuple& state);

}  // namespace python
