#pragma once

#include <string>
#include <utility>
#include <vector>

#include <pybind11/pybind11.h>

#include "calc/calc_btn_click.h"

namespace python {

// One run of the calculate command as Python sees it; texts in UTF-8.
struct Calculation {
    std::string deltaQ;  // DeltaQEdit, TEdit and PEdit after the run
    std::string t;
    std::string p;
    std::vector<calc::Corner> corners;                         // in sweep order, as evaluated
    std::vector<std::pair<std::string, std::string>> writes;  // (field, text), in order
};

// deltaq.calculate: the command over the window's default texts with `fields` typed over them
// (FieldTableOf). The input-error box raises deltaq.InputError and an arithmetic fault its Python
// exception (FaultType), each carrying `writes` and `corners` of the run so far. The caller's
// floating-point environment is left as it was.
Calculation Calculate(pybind11::handle fields, pybind11::handle separator);

}  // namespace python
