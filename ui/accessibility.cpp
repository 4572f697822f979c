#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/speed_button.h"
#include "ui/unit1.h"

namespace {

struct AccessibleName {
    const char* control;
    const char* name;  // the captions that a sighted user reads for the control
};

constexpr AccessibleName kAccessibleNames[] = {
    {"T1Edit", "Температура, °C: от"},
    {"T2Edit", "Температура, °C: до"},
    {"P1Edit", "Давление изб., кПа: от"},
    {"P2Edit", "Давление изб., кПа: до"},
    {"PaEdit", "Давление атм., кПа"},
    {"N2Edit", "Состав газа, прошитый в ТОМЛ-1: N₂"},
    {"CO2Edit", "Состав газа, прошитый в ТОМЛ-1: CO₂"},
    {"RoEdit", "Состав газа, прошитый в ТОМЛ-1: ρ, кг/м³"},
    {"NewN2Edit", "Состав газа измененный: N₂"},
    {"NewCO2Edit", "Состав газа измененный: CO₂"},
    {"NewRoEdit", "Состав газа измененный: ρ, кг/м³"},
    {"DeltaQEdit", "ΔQ, %"},
    {"TEdit", "при t, °C"},
    {"PEdit", "p, кПа"},
    {"CalcBtn", "Расчет погрешности"},
};

QAccessibleInterface* SpeedButtonAsButton(const QString& className, QObject* object) {
    if (className == QLatin1String(TSpeedButton::staticMetaObject.className()) && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Button);
    }
    return nullptr;
}

}  // namespace

void DescribeForAssistiveTechnology(TMainForm& form) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SpeedButtonAsButton);
        return true;
    }();
    (void)factoryInstalled;
    for (const AccessibleName& entry : kAccessibleNames) {
        form.FindControl(entry.control)->setAccessibleName(QString::fromUtf8(entry.name));
    }
}
