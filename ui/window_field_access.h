#pragma once

#include <functional>
#include <utility>

#include <QString>

#include "calc/field_access.h"

class QWidget;

// The calculate command's view of a window: the edit fields among its controls by name, and the
// error box shown by the given callback.
class WindowFieldAccess final : public calc::FieldAccess {
public:
    using ErrorBox = std::function<void(const QString& text, const QString& caption)>;

    WindowFieldAccess(QWidget& window, ErrorBox showErrorBox)
        : window_(window), showErrorBox_(std::move(showErrorBox)) {}

    // The field's text as single-byte Windows-1251 text; a character without a single-byte form
    // becomes a byte that no number accepts.
    std::string ReadText(std::string_view name) override;
    void WriteText(std::string_view name, std::string_view text) override;
    void ShowErrorBox(std::string_view text, std::string_view caption) override;

private:
    QWidget& window_;
    ErrorBox showErrorBox_;
};
