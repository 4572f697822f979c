#include "main_form_fixture.h"

#include <QTest>

#include "calc/decimal_separator.h"
#include "test_application.h"

void MainFormFixture::Enter(const calc::test::CommandCase& c) {
    for (const auto& [name, text] : c.Typed()) {
        Edit(name.c_str())->setText(QString::fromStdString(text));
    }
}

void MainFormFixture::EnterChangedComposition() {
    static const calc::test::CommandCase workedExample = calc::test::CommandCaseNamed("WorkedExample");
    Enter(workedExample);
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
