#pragma once

#include <cstddef>
#include <vector>

// The order in which Tab walks the window's edit fields; the Win32 window creates them and the page
// stacks them in that order too.
namespace form {

// The edit fields as indices into ControlTable(), by their tab order. The read-only result fields
// are in it too, although Tab skips them. E.g. T1Edit, the first field Tab reaches, is
// ControlTable()[TabOrder()[0]].
std::vector<std::size_t> TabOrder();

}  // namespace form
