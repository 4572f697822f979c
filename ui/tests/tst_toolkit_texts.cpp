#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "test_application.h"
#include "ui/unit1.h"

// Run once per locale, with the locale's "Copy" of the edit fields' context menu in EXPECTED_COPY:
// the toolkit's own texts follow a Russian user's language, the window's own texts stay as they are.
class TestToolkitTexts : public QObject {
    Q_OBJECT

private slots:
    void editFieldContextMenuSpeaksTheUsersLanguage() {
        TMainForm form(TheApplication());
        auto* edit = qobject_cast<QLineEdit*>(form.FindControl("T1Edit"));
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        QStringList copy;  // the entry with the shortcut of Copy, without the shortcut
        for (const QAction* action : menu->actions()) {
            if (action->text().endsWith(QStringLiteral("\tCtrl+C"))) {
                copy << action->text().section('\t', 0, 0);
            }
        }
        QCOMPARE(copy, QStringList{qEnvironmentVariable("EXPECTED_COPY")});
        QCOMPARE(form.windowTitle(), QString::fromUtf8("ООО НПП \"Велмора\""));
        QCOMPARE(form.FindControl("CalcBtn")->accessibleName(), QString::fromUtf8("Расчет погрешности"));
    }
};

DELTAQ_QTEST_MAIN(TestToolkitTexts)
#include "tst_toolkit_texts.moc"
