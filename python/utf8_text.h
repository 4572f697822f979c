#pragma once

#include <string>

#include <pybind11/pybind11.h>

namespace python {

// The UTF-8 form of a Python text. Anything but a str raises TypeError, a str holding a lone
// surrogate (no character, so without a UTF-8 form) ValueError, each naming `what`.
std::string Utf8Of(pybind11::handle text, const std::string& what);

}  // namespace python
