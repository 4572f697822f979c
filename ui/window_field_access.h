#pragma once

#include "calc/field_access.h"

class TMainForm;

// The calculate command's view of the main window: its edit fields by name, and the error box
// through the application's message box.
class WindowFieldAccess final : public calc::FieldAccess {
public:
    explicit WindowFieldAccess(TMainForm& form) : form_(form) {}

    // The field's text as single-byte Windows-1251 text; a character without a single-byte form
    // becomes a byte that no number accepts.
    std::string ReadText(std::string_view name) override;
    void WriteText(std::string_view name, std::string_view text) override;
    void ShowErrorBox(std::string_view text, std::string_view caption) override;

private:
    TMainForm& form_;
};
