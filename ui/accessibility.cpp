#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>

#include "ui/bevel.h"
#include "ui/label.h"
#include "ui/speed_button.h"

namespace {

bool IsUnnamedLabel(const QObject* object) {
    const auto* label = qobject_cast<const TLabel*>(object);
    return label != nullptr && label->accessibleName().isEmpty();
}

// The main window as a frame, its children without the labels that are read as part of another.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(ReadChildren().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = ReadChildren();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == nullptr ? -1 : static_cast<int>(ReadChildren().indexOf(child->object()));
    }

private:
    QList<QWidget*> ReadChildren() const {
        QList<QWidget*> children;
        for (QObject* child : widget()->children()) {
            if (child->isWidgetType() && !IsUnnamedLabel(child)) {
                children.append(static_cast<QWidget*>(child));
            }
        }
        return children;
    }
};

// The button's Press action is a mouse click: the same press and release through the application's
// event handling, and like a mouse click it does nothing while a message box holds the application.
// It runs from the event queue, as a click does, so the assistive tool is answered before any box.
class SpeedButtonInterface : public QAccessibleWidget {
public:
    explicit SpeedButtonInterface(QWidget* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName != pressAction()) {
            return;
        }
        QWidget* button = widget();
        QMetaObject::invokeMethod(
            button,
            [button] {
                if (QApplication::activeModalWidget() != nullptr) {
                    return;
                }
                const QPointF centre = QRectF(button->rect()).center();
                const QPointF global = button->mapToGlobal(centre);
                QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, {});
                QApplication::sendEvent(button, &press);
                QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, {});
                QApplication::sendEvent(button, &release);
            },
            Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }  // no key presses it
};

bool Is(const QString& className, const QMetaObject& type) {
    return className == QLatin1String(type.className());
}

QAccessibleInterface* InterfaceOf(const QString& className, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    // The program's own window, built directly on the plain widget; the toolkit's boxes are not.
    if (widget->isWindow() && Is(className, *widget->metaObject()) &&
        widget->metaObject()->superClass() == &QWidget::staticMetaObject) {
        return new WindowInterface(widget);
    }
    if (Is(className, TSpeedButton::staticMetaObject)) {
        return new SpeedButtonInterface(widget);
    }
    if (Is(className, TLabel::staticMetaObject)) {
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    }
    if (Is(className, TBevel::staticMetaObject)) {
        return new QAccessibleWidget(widget, QAccessible::Separator);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(InterfaceOf);
}
