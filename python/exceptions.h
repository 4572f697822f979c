#pragma once

#include <pybind11/pybind11.h>

#include "calc/errors.h"

// The calculation's errors as Python exceptions.
namespace python {

// The Python exception of an arithmetic fault, raised with calc::FaultMessage's text: OverflowError
// for Overflow, ZeroDivisionError for ZeroDivide, FloatingPointError for InvalidOp.
pybind11::handle FaultType(calc::ArithmeticFault fault);

// deltaq.InputError, once RegisterErrors has made it.
pybind11::handle InputErrorType();

// Adds deltaq.InputError to the module and has every call of the module turn the calculation's
// faults into FaultType's exceptions, the scan's EInputError into deltaq.InputError and
// EConvertError into ValueError, messages in UTF-8.
void RegisterErrors(pybind11::module_& module);

}  // namespace python
