#include "main_form_fixture.h"

#include <QTest>

#include "calc/decimal_separator.h"
#include "test_application.h"

void MainFormFixture::EnterChangedComposition() {
    Edit("NewN2Edit")->setText("1,5");
    Edit("NewCO2Edit")->setText("2");
    Edit("NewRoEdit")->setText("0,72");
}

void MainFormFixture::init() {
    callersSeparator_ = calc::LocaleDecimalSeparator();
    calc::SetLocaleDecimalSeparator(',');
    form = std::make_unique<TMainForm>(TheApplication());
    boxes = std::make_unique<ModalBoxWatcher>();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void MainFormFixture::cleanup() {
    boxes.reset();
    form.reset();
    calc::SetLocaleDecimalSeparator(callersSeparator_);
}
