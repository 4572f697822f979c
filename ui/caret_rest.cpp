#include "ui/caret_rest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CaretRest::CaretRest(QObject& application) : QObject(&application) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &CaretRest::Rest);
    application.installEventFilter(this);
    Wake();
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::InputMethod:
            Wake();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void CaretRest::Rest() {
    QStyleHints* hints = QGuiApplication::styleHints();
    restingFlashTime_ = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);  // the fields stop their blink timers and show the caret
}

void CaretRest::Wake() {
    QStyleHints* hints = QGuiApplication::styleHints();
    if (restingFlashTime_ != 0) {
        hints->setCursorFlashTime(restingFlashTime_);
        restingFlashTime_ = 0;
    }
    if (hints->cursorFlashTime() > 0) {  // a caret the user keeps still needs no rest
        timer_.start(kFlashesBeforeRest * hints->cursorFlashTime());
    }
}
