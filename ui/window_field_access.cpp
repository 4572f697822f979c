#include "ui/window_field_access.h"

#include <QLineEdit>

#include "calc/cp1251.h"
#include "ui/control_lookup.h"

namespace {

QString FromCp1251(std::string_view text) {
    return QString::fromStdString(calc::Cp1251ToUtf8(text));
}

QLineEdit& FieldOf(const QWidget& window, std::string_view name) {
    auto* field = qobject_cast<QLineEdit*>(FindControl(window, name));
    if (field == nullptr) {
        calc::RaiseFieldNotFound(name);
    }
    return *field;
}

}  // namespace

std::string WindowFieldAccess::ReadText(std::string_view name) {
    return calc::Utf8ToCp1251(FieldOf(window_, name).text().toStdString());
}

void WindowFieldAccess::WriteText(std::string_view name, std::string_view text) {
    QLineEdit& field = FieldOf(window_, name);
    const QString newText = FromCp1251(text);
    if (field.text() != newText) {
        field.setText(newText);
    }
}

void WindowFieldAccess::ShowErrorBox(std::string_view text, std::string_view caption) {
    showErrorBox_(FromCp1251(text), FromCp1251(caption));
}
