#pragma once

#include <string_view>
#include <vector>

#include <QWidget>

#include "ui/window_field_access.h"

class TApplication;

// The main window: a fixed dialog-framed window with the 34 labels, 7 bevels, 14 edit fields and
// the calculate button of the control table. Clicking the button runs the calculate command on the
// window's own fields; no other event has a handler of the window's own.
class TMainForm : public QWidget {
    Q_OBJECT

public:
    // The application shows the window's message boxes and reports the faults of its click.
    explicit TMainForm(TApplication& application);

    // The owned control of that name, compared without regard to the case of Latin letters, the
    // first in creation order; nullptr when none matches.
    QWidget* FindControl(std::string_view name) const;

    // The controls in creation order.
    const std::vector<QWidget*>& Controls() const { return controls_; }

    // The click handler of CalcBtn: runs the calculate command; its faults propagate to the caller.
    void CalcBtnClick();

private:
    void CreateControls();
    void SetTabOrder();

    std::vector<QWidget*> controls_;
    WindowFieldAccess fields_;
};
