#include "ui/unit1.h"

#include <exception>
#include <limits>

#include <QIcon>
#include <QLineEdit>

#include "calc/calc_btn_click.h"
#include "form/control_table.h"
#include "form/main_window.h"
#include "form/tab_order.h"
#include "ui/application.h"
#include "ui/bevel.h"
#include "ui/first_line_validator.h"
#include "ui/control_lookup.h"
#include "ui/fonts.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/speed_button.h"

namespace {

QWidget* CreateControl(const form::ControlRow& row, QWidget* window) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
        case form::ControlKind::Bevel:
            return new TBevel(row.shape, row.style, window);
        case form::ControlKind::Label:
            return new TLabel(text, ControlFont(row.typeface, row.pixelHeight), window);
        case form::ControlKind::SpeedButton: {
            auto* button = new TSpeedButton(text, ControlFont(row.typeface, row.pixelHeight), CalcBtnGlyph(),
                                            form::kGlyphImages, window);
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, QColor(form::kButtonCaptionColour.red, form::kButtonCaptionColour.green,
                                                          form::kButtonCaptionColour.blue));
            button->setPalette(palette);
            return button;
        }
        case form::ControlKind::Edit:
        case form::ControlKind::MaskEdit: {
            auto* edit = new QLineEdit(text, window);
            edit->setMaxLength(std::numeric_limits<int>::max());  // no limit: a pasted text is never cut short
            edit->setValidator(new FirstLineValidator(edit));      // one line: a text goes in up to its line break
            edit->setReadOnly(row.readOnly);
            edit->setFocusPolicy(row.readOnly ? Qt::ClickFocus : Qt::StrongFocus);
            return edit;
        }
    }
    return nullptr;
}

}  // namespace

TMainForm::TMainForm(TApplication& application)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      fields_(*this, [&application](const QString& text, const QString& caption) {
          application.MessageBox(text, caption, MB_OK | MB_ICONSTOP);
      }) {
    setWindowTitle(QString::fromUtf8(form::kCaption));
    setWindowIcon(MainIcon());
    setFont(ControlFont(form::Typeface::Window, form::kWindowFontHeight));
    setFixedSize(form::kClientWidth, form::kClientHeight);
    move(form::kLeft, form::kTop);
    CreateControls();
    SetTabOrder();

    auto* first = static_cast<QLineEdit*>(controls_[form::TabOrder().front()]);
    first->setFocus(Qt::TabFocusReason);
    first->selectAll();
    // An error that escapes the click handler ends that click and goes to the default fault report
    // here, before it could unwind through the toolkit's event handling, which is not built for it.
    connect(static_cast<TSpeedButton*>(FindControl("CalcBtn")), &TSpeedButton::clicked, this, [this, &application] {
        try {
            CalcBtnClick();
        } catch (...) {
            application.HandleException(std::current_exception());
        }
    });
}

void TMainForm::CreateControls() {
    for (const form::ControlRow& row : form::ControlTable()) {
        QWidget* control = CreateControl(row, this);
        control->setObjectName(QString::fromUtf8(row.name));
        // What a screen reader says for the control; the labels' captions read as one sees them.
        control->setAccessibleName(QString::fromUtf8(row.accessibleName).simplified());
        control->move(row.left, row.top);
        if (row.kind != form::ControlKind::Label) {  // a label has sized itself to its caption
            control->resize(row.width, row.height);
        }
        controls_.push_back(control);
    }
}

void TMainForm::SetTabOrder() {
    const std::vector<std::size_t> order = form::TabOrder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(controls_[order[i - 1]], controls_[order[i]]);
    }
}

QWidget* TMainForm::FindControl(std::string_view name) const {
    return ::FindControl(*this, name);
}

void TMainForm::CalcBtnClick() {
    calc::CalcBtnClick(fields_);
}
