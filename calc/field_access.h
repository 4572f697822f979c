#pragma once

#include <string>
#include <string_view>

#include "calc/errors.h"

namespace calc {

// The calculate command's only view of the window. Texts are single-byte Windows-1251 text.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;

    // The current text of the field of that name; a name that matches no field raises an Exception.
    virtual std::string ReadText(std::string_view name) = 0;

    // Replaces the text of the field of that name; a name that matches no field raises an Exception.
    virtual void WriteText(std::string_view name, std::string_view text) = 0;

    // Shows a modal box with the stop icon and one OK button; returns once the user has closed it.
    virtual void ShowErrorBox(std::string_view text, std::string_view caption) = 0;
};

// What every FieldAccess raises for a name that matches no field, e.g. "Field 'XEdit' not found".
[[noreturn]] inline void RaiseFieldNotFound(std::string_view name) {
    throw Exception("Field '" + std::string(name) + "' not found");
}

}  // namespace calc
