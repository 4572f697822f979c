#include "ui/native_window_watch.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

bool NativeWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (mainWindow_.testAttribute(Qt::WA_WState_Created) && destroyed->window == mainWindow_.winId()) {
        QCoreApplication::quit();
    }
    return false;
}
