#pragma once

#include "calc/field_access.h"

class TMainForm;

// The calculate command's view of the main window: the texts of its edit fields, found by name, and
// the application's message box.
class WindowFieldAccess : public calc::FieldAccess {
public:
    explicit WindowFieldAccess(TMainForm& form) : form_(form) {}

    std::string ReadText(std::string_view name) override;
    void WriteText(std::string_view name, std::string_view text) override;
    void ShowErrorBox(std::string_view text, std::string_view caption) override;

private:
    TMainForm& form_;
};
