#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QWidget>

// Ends the application when the main window's native window is destroyed from outside (a tool that
// destroys windows, a window manager that crashed), as closing the window would: the toolkit itself
// keeps running without a window that nobody can see or close.
class NativeWindowWatch final : public QAbstractNativeEventFilter {
public:
    explicit NativeWindowWatch(const QWidget& mainWindow) : mainWindow_(mainWindow) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& mainWindow_;
};
