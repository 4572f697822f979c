#pragma once

#include <exception>
#include <memory>

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTranslator>

// The flags of the application's message box, combined with |, and the answer of its OK button, by
// the values of the platform's standard box.
enum MessageBoxFlag : int { MB_OK = 0x00, MB_ICONSTOP = 0x10 };
enum MessageBoxAnswer : int { IDOK = 1 };

// The application object: title, main window, message loop, the application-modal message box and
// the default report of an error that escapes an event handler.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Creates the main window, hidden, and makes it the application's main window, which the
    // application owns from then on.
    template <typename Form>
    Form& CreateForm() {
        auto form = std::make_unique<Form>(*this);
        Form& created = *form;
        mainForm_ = std::move(form);
        return created;
    }

    // Shows the main window and runs the message loop until it is closed; returns the exit code 0.
    int Run();

    // Shows a message box modal to the whole application with the given text, caption and flags
    // (MB_OK with MB_ICONSTOP); returns the button that closed it (IDOK), or 0 if it could not be shown.
    // The window that was active before is active again afterwards.
    int MessageBox(const QString& text, const QString& caption, int flags);

    // The default fault report of an error of any kind that escaped an event handler: cancels any
    // mouse capture, drops an EAbort silently and otherwise shows calc::FaultReportOf's text in a
    // stop box under the title.
    void HandleException(std::exception_ptr error);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    QString title_;
    QTranslator toolkitTexts_;
    std::unique_ptr<QWidget> mainForm_;  // a member, so it goes before the toolkit's application object
};
