#pragma once

#include <memory>

#include <QLineEdit>
#include <QObject>

#include "calc/tests/command_cases.h"
#include "modal_box_watcher.h"
#include "ui/speed_button.h"
#include "ui/unit1.h"

// Gives every test a fresh main window, shown and active, and a watcher that closes and records
// the message boxes it shows.
class MainFormFixture : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<ModalBoxWatcher> boxes;

    QLineEdit* Edit(const char* name) const { return qobject_cast<QLineEdit*>(form->FindControl(name)); }
    TSpeedButton* Button() const { return qobject_cast<TSpeedButton*>(form->FindControl("CalcBtn")); }

    // Types a case's texts where they differ from the window's.
    void Enter(const calc::test::CommandCase& c);

    // The worked example's changed composition, with the window's default texts otherwise.
    void EnterChangedComposition();

private slots:
    void init();
    void cleanup();

private:
    char callersSeparator_ = '.';
};
