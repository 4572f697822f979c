#pragma once

#include <windows.h>

namespace win {

// Gives an edit field the name a screen reader says for it, `accessibleName` (UTF-8, kept as long as
// the field lives), where the system would guess none; all else the field reports as the system does.
void NameFieldForAssistiveTechnology(HWND field, const char* accessibleName);

}  // namespace win
