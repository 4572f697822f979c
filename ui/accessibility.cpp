#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "form/control_table.h"
#include "ui/speed_button.h"
#include "ui/unit1.h"

namespace {

QAccessibleInterface* SpeedButtonAsButton(const QString& className, QObject* object) {
    if (className == QLatin1String(TSpeedButton::staticMetaObject.className()) && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Button);
    }
    return nullptr;
}

}  // namespace

void DescribeForAssistiveTechnology(TMainForm& window) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SpeedButtonAsButton);
        return true;
    }();
    (void)factoryInstalled;
    for (const form::ControlRow& row : form::ControlTable()) {
        if (*row.accessibleName != '\0') {
            window.FindControl(row.name)->setAccessibleName(QString::fromUtf8(row.accessibleName));
        }
    }
}
