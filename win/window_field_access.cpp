/*
 * Gives the calculation its fields by name as Windows-1251 text, converted through UTF-8 to and
 * from the window's UTF-16, with each name resolved by fieldNamed_ and a null window passed to
 * calc::RaiseFieldNotFound.
 */
#include "win/window_field_access.h"

#include <string>

#include "calc/cp1251.h"
#include "win/application.h"
#include "win/wide_text.h"

namespace {

// The Windows-1251 texts of the calculation meet the window's UTF-16 here and nowhere else.
std::wstring WideFromCp1251(std::string_view text) {
    return win::WideFromUtf8(calc::Cp1251ToUtf8(text));
}

HWND FieldOf(const WindowFieldAccess::FieldLookup& fieldNamed, std::string_view name) {
    const HWND field = fieldNamed(name);
    if (field == nullptr) {
        calc::RaiseFieldNotFound(name);
    }
    return field;
}

std::wstring TextOf(HWND field) {
    // The extra unit holds the terminator GetWindowTextW writes; resizing to the count it returns
    // drops it again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

std::string WindowFieldAccess::ReadText(std::string_view name) {
    return calc::Utf8ToCp1251(win::Utf8FromWide(TextOf(FieldOf(fieldNamed_, name))));
}

void WindowFieldAccess::WriteText(std::string_view name, std::string_view text) {
    const HWND field = FieldOf(fieldNamed_, name);
    const std::wstring newText = WideFromCp1251(text);
    // Setting an equal text would still reset the edit field's caret and undo state, so it is
    // skipped.
    if (TextOf(field) != newText) {
        SetWindowTextW(field, newText.c_str());
    }
}

void WindowFieldAccess::ShowErrorBox(std::string_view text, std::string_view caption) {
    Application.MessageBox(WideFromCp1251(text), WideFromCp1251(caption), MB_OK | MB_ICONSTOP);
}
