#include <cstdlib>
#include <memory>

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "calc/cp1251.h"
#include "calc/errors.h"
#include "calc/tests/environment_variable_guard.h"
#include "calc/tests/locale_guards.h"
#include "main_form_fixture.h"
#include "test_application.h"
#include "ui/speed_button.h"
#include "ui/unit1.h"

// A handler that lets an error of no known kind escape.
class ThrowingReceiver : public QObject {
protected:
    bool event(QEvent*) override { throw 42; }
};

class TestApplication : public MainFormFixture {
    Q_OBJECT

private:
    // A click as the window system delivers it, so that modality applies.
    void ClickCalcBtn() {
        QWidget* button = form->FindControl("CalcBtn");
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    }

    // The button's Press action, as assistive technology gives it.
    void PressCalcBtn() {
        QAccessible::queryAccessibleInterface(form->FindControl("CalcBtn"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    }

    // The two ways a user runs the command, one row each.
    static void AddTriggerRows() {
        QTest::addColumn<bool>("press");
        QTest::newRow("click") << false;
        QTest::newRow("accessibility press") << true;
    }

    void Trigger(bool press) { press ? PressCalcBtn() : ClickCalcBtn(); }

    const QString title = QString::fromUtf8("ООО НПП \"Велмора\"");

private slots:
    void theApplicationCarriesTheIcon() {
        const QImage icon = TheApplication().windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.pixelColor(0, 0), QColor(Qt::yellow));   // the yellow square
        QCOMPARE(icon.pixelColor(16, 16), QColor(Qt::black));  // the diagonal band through its middle
    }

    void zeroKelvinFaultIsReportedAndTheWindowGoesOn_data() { AddTriggerRows(); }

    void zeroKelvinFaultIsReportedAndTheWindowGoesOn() {
        QFETCH(bool, press);
        EnterChangedComposition();
        Trigger(press);
        QTRY_COMPARE(Edit("DeltaQEdit")->text(), QString("0,0894"));

        Edit("T1Edit")->setText("-273,15");
        Trigger(press);
        QTRY_COMPARE(boxes->Boxes().size(), 1);
        const ModalBoxWatcher::Box& box = boxes->Boxes().front();
        QCOMPARE(box.text, QString("Floating point division by zero."));
        QCOMPARE(box.caption, title);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});

        QVERIFY(form->isEnabled());
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        QCOMPARE(Edit("DeltaQEdit")->text(), QString("0,0894"));  // the previous results stay

        Edit("T1Edit")->setText("40");  // results unlike those shown, so that the run is seen
        Trigger(press);
        QTRY_COMPARE(Edit("DeltaQEdit")->text(), QString("0,0257"));
        QCOMPARE(Edit("TEdit")->text(), QString("40"));
        QCOMPARE(boxes->Boxes().size(), 1);
    }

    // The period rule itself is tested with calc's fault report; here, that the application's
    // handler applies it to a message in the program's code page and shows the box.
    void faultReportAppliesThePeriodRule() {
        const std::string cp1251 = calc::Utf8ToCp1251("Ошибка");
        TheApplication().HandleException(std::make_exception_ptr(calc::Exception(cp1251)));
        QCOMPARE(boxes->Boxes().size(), 1);
        QCOMPARE(boxes->Boxes().front().text, QString::fromUtf8("Ошибка."));
        QCOMPARE(boxes->Boxes().front().caption, title);
    }

    // Whatever a handler lets escape is reported and crosses no event loop, not only a std::exception.
    void anErrorOfNoKnownKindIsReportedWithoutAMessage() {
        ThrowingReceiver receiver;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&receiver, &event);
        QCOMPARE(boxes->Boxes().size(), 1);
        QCOMPARE(boxes->Boxes().front().text, QString());
        QCOMPARE(boxes->Boxes().front().caption, title);
        QCOMPARE(boxes->Boxes().front().icon, QMessageBox::Critical);
    }

    void abortIsDroppedSilently() {
        TheApplication().HandleException(std::make_exception_ptr(calc::EAbort()));
        QCoreApplication::processEvents();  // a box would have been posted by now
        QVERIFY(boxes->Boxes().isEmpty());
    }

    void aRunWhileABoxIsShownDoesNothing_data() { AddTriggerRows(); }

    void aRunWhileABoxIsShownDoesNothing() {
        // The fresh window's click shows the input-error box; a run meanwhile must not calculate.
        QFETCH(bool, press);
        int runsWhileShown = 0;
        boxes->whileShown = [&] {
            if (runsWhileShown++ == 0) {
                EnterChangedComposition();
                Trigger(press);
                QCoreApplication::processEvents();  // a press arrives while the box is up
            }
        };
        ClickCalcBtn();
        QTRY_COMPARE(boxes->Boxes().size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(Edit("DeltaQEdit")->text(), QString());
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
    }

    void aNewDecimalSeparatorTakesEffectForTheNextClick() {
        const calc::test::SeparatorGuard separator(calc::LocaleDecimalSeparator());
        EnterChangedComposition();
        QEvent localeChange(QEvent::LocaleChange);
        {
            const calc::test::EnvironmentVariableGuard locale("LC_ALL", "C.UTF-8");
            QApplication::sendEvent(&TheApplication(), &localeChange);
            ClickCalcBtn();
            QCOMPARE(Edit("DeltaQEdit")->text(), QString("0.0894"));
        }
        const calc::test::EnvironmentVariableGuard locale("LC_ALL", "ru_RU.UTF-8");
        QApplication::sendEvent(&TheApplication(), &localeChange);
        ClickCalcBtn();
        QCOMPARE(Edit("DeltaQEdit")->text(), QString("0,0894"));
    }
};

DELTAQ_QTEST_MAIN(TestApplication)
#include "tst_application.moc"
