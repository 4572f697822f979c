#pragma once

#include <optional>

#include <pybind11/pybind11.h>

namespace python {

// The decimal separator of one call from its `sep` argument. Without it the process-wide setting is
// refreshed from the regional settings, as the window does at start-up, stays so, and is the one
// used. With it, that one character, handed down to the calculation and setting nothing
// process-wide; a text that is not one character calc::IsUsableDecimalSeparator accepts raises
// ValueError naming `sep` and stating calc::kDecimalSeparatorRule.
char SeparatorArgument(const std::optional<pybind11::str>& separator);

}  // namespace python
