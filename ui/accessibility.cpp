#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/speed_button.h"

namespace {

QAccessibleInterface* SpeedButtonAsButton(const QString& className, QObject* object) {
    if (className == QLatin1String(TSpeedButton::staticMetaObject.className()) && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Button);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(SpeedButtonAsButton);
}
