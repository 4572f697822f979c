#include "ui/control_lookup.h"

#include <QWidget>

#include "calc/fields.h"

QWidget* FindControl(const QWidget& window, std::string_view name) {
    // A widget's children stand in the order they were created.
    for (QObject* child : window.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control != nullptr && calc::SameFieldName(control->objectName().toStdString(), name)) {
            return control;
        }
    }
    return nullptr;
}
