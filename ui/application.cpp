#include "ui/application.h"

#include <optional>
#include <string>
#include <utility>

#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "calc/decimal_separator.h"
#include "calc/fault_report.h"
#include "ui/accessibility.h"
#include "ui/caret_rest.h"
#include "ui/images.h"
#include "ui/native_window_watch.h"
#include "ui/classic_palette.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral(DELTAQ_GUI_NAME));  // not the name of the built file
    // The toolkit's own texts, such as the edit fields' context menu, in Russian like the window's
    // own, for a user whose locale is Russian.
    if (QLocale::system().language() == QLocale::Russian &&
        toolkitTexts_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&toolkitTexts_);
    }
    if (QStyle* classic = QStyleFactory::create("Windows")) {
        setStyle(classic);
    }
    setPalette(ClassicPalette(style()->standardPalette()));
    setWindowIcon(MainIcon());
    InstallAccessibleInterfaces();
    new CaretRest(*this);  // owned by the application
    // The window's class is the application name (WM_CLASS on X11, matched by the desktop entry's
    // StartupWMClass); on Wayland the desktop entry's name is the window's application id.
    setDesktopFileName(QStringLiteral(DELTAQ_APP_ID));
}

int TApplication::Run() {
    std::optional<NativeWindowWatch> watch;
    if (mainForm_) {
        mainForm_->show();
        mainForm_->activateWindow();
        watch.emplace(*mainForm_);
        installNativeEventFilter(&*watch);
    }
    exec();
    if (watch) {
        removeNativeEventFilter(&*watch);
    }
    return 0;
}

int TApplication::MessageBox(const QString& text, const QString& caption, int flags) {
    const QPointer<QWidget> previouslyActive = activeWindow();
    QMessageBox box((flags & MB_ICONSTOP) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    QMessageBox::Ok);
    // Modal to every window of the application: none of them takes input until the box is closed.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowIcon(windowIcon());
    box.exec();
    if (previouslyActive) {
        previouslyActive->activateWindow();
        setActiveWindow(previouslyActive);
    }
    return IDOK;  // a box with only an OK button answers OK however it is closed
}

void TApplication::HandleException(std::exception_ptr error) {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    if (const std::optional<std::string> text = calc::FaultReportOf(std::move(error))) {
        MessageBox(QString::fromStdString(*text), title_, MB_OK | MB_ICONSTOP);
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The last resort for a handler that lets an error escape: it must not cross the event loop.
        HandleException(std::current_exception());
        return true;
    }
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        calc::RefreshDecimalSeparator();
    }
    return QApplication::event(event);
}
