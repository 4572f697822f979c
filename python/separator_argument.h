#pragma once

#include <pybind11/pybind11.h>

namespace python {

// The decimal separator of one call from its `sep` argument. Without it the process-wide setting is
// refreshed from the regional settings, as the window does at start-up, stays so, and is the one
// used. With it, that one character, handed down to the calculation and setting nothing
// process-wide; a text that is not one character calc::IsUsableDecimalSeparator accepts raises
// ValueError naming `sep` and stating calc::kDecimalSeparatorRule, anything but a str or None
// TypeError.
char SeparatorArgument(pybind11::handle separator);

}  // namespace python
