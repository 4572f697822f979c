#pragma once

#include <pybind11/pybind11.h>

#include "calc/errors.h"

// The calculation's errors as Python exceptions.
namespace python {

// The Python exception of an arithmetic fault: ZeroDivisionError for EZeroDivide, OverflowError for
// EOverflow, FloatingPointError for EInvalidOp; the message is the fault's own.
pybind11::handle FaultType(const calc::EMathError& fault);

// deltaq.InputError, once RegisterErrors has made it.
pybind11::handle InputErrorType();

// Adds deltaq.InputError to the module and has every call of the module turn the calculation's
// faults into FaultType's exceptions, the scan's EInputError into deltaq.InputError and
// EConvertError into ValueError, messages in UTF-8.
void RegisterErrors(pybind11::module_& module);

}  // namespace python
