#pragma once

#include <windows.h>

#include <functional>
#include <utility>
#include <string_view>

#include "calc/field_access.h"

// The calculate command's view of the main window: the texts of its edit fields, found by name, and
// the application's message box.
class WindowFieldAccess : public calc::FieldAccess {
public:
    // The edit field of that name, or null when no control or no edit field has that name.
    using FieldLookup = std::function<HWND(std::string_view name)>;

    explicit WindowFieldAccess(FieldLookup fieldNamed) : fieldNamed_(std::move(fieldNamed)) {}

    std::string ReadText(std::string_view name) override;
    void WriteText(std::string_view name, std::string_view text) override;
    void ShowErrorBox(std::string_view text, std::string_view caption) override;

private:
    FieldLookup fieldNamed_;
};
