#pragma once

#include <windows.h>

namespace win {

// The answer to WM_GETOBJECT for the main window's client area: the window as the system reports
// it, with the controls of the description as its elements in table order. The labels are static
// text named as form/ says (those read as part of another's name left out), the bevels separators,
// the calculate button a push button whose default action is a click, and the edit fields are
// child windows, each with an object of its own.
LRESULT FormAccessibleResult(HWND window, WPARAM wParam);

}  // namespace win
