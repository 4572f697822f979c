#pragma once

#include <pybind11/pybind11.h>

#include "calc/field_table.h"

namespace python {

// The window's fields with their default texts and `fields` (a mapping of input field names, Latin
// case ignored as the window ignores it, to texts) typed over them, in Windows-1251. A name of no
// input field, or of a result field, raises KeyError; one field named twice ValueError; `fields` that
// is no mapping, or a name or text that is not a str, TypeError; a name or text holding a NUL or a
// lone surrogate ValueError. Each error names the field, or the name as given.
calc::FieldTable FieldTableOf(pybind11::handle fields);

}  // namespace python
