#include <memory>

#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "calc/tests/command_cases.h"
#include "modal_box_watcher.h"
#include "test_application.h"
#include "ui/unit1.h"

// deltaq runs the same command over a table of texts: for the same inputs it must show exactly the
// texts the window shows, results and messages alike.
class TestCliAgreement : public QObject {
    Q_OBJECT

private:
    struct Shown {
        QString deltaQ, t, p, message;
    };

    // The window's results after a click with the given texts.
    static Shown FromWindow(const QStringList& fields) {
        TMainForm form(TheApplication());
        ModalBoxWatcher boxes;
        form.show();
        for (const QString& field : fields) {
            const QString name = field.section('=', 0, 0);
            qobject_cast<QLineEdit*>(form.FindControl(name.toStdString()))->setText(field.section('=', 1));
        }
        QWidget* button = form.FindControl("CalcBtn");
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        const auto text = [&form](const char* name) { return qobject_cast<QLineEdit*>(form.FindControl(name))->text(); };
        return {text("DeltaQEdit"), text("TEdit"), text("PEdit"),
                boxes.Boxes().isEmpty() ? QString() : boxes.Boxes().front().text};
    }

    // deltaq's results for the same texts, read back from its trace of writes.
    static Shown FromDeltaq(const QStringList& fields) {
        QProcess deltaq;
        deltaq.start(DELTAQ_EXECUTABLE, QStringList{"--sep", ",", "--trace"} + fields);
        deltaq.waitForFinished();
        Shown shown;
        for (const QString& line : QString::fromUtf8(deltaq.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QString name = line.section('=', 0, 0);
            const QString text = line.section('=', 1);
            (name == "DeltaQEdit" ? shown.deltaQ : name == "TEdit" ? shown.t : shown.p) = text;
        }
        shown.message = QString::fromUtf8(deltaq.readAllStandardError()).trimmed();
        return shown;
    }

private slots:
    void sameTextsGiveTheSameResults_data() {
        QTest::addColumn<QStringList>("fields");
        using calc::test::CommandCase;
        const auto assignments = [](const CommandCase& c) {
            QStringList fields;
            for (const std::string& assignment : CommandCase::Assignments(c.Typed())) {
                fields << QString::fromStdString(assignment);
            }
            return fields;
        };
        for (const CommandCase& c : calc::test::CommandCases()) {
            QTest::newRow(c.name.c_str()) << assignments(c);
        }
        const QStringList example = assignments(calc::test::CommandCaseNamed("WorkedExample"));
        QTest::newRow("swapped temperatures") << example + QStringList{"T1Edit=40", "T2Edit=-30"};
        QTest::newRow("points") << QStringList{"NewN2Edit=1.5", "NewCO2Edit=2", "NewRoEdit=0.72", "PaEdit=101.325"};
        QTest::newRow("no corner accepted") << example + QStringList{"T1Edit=-300", "T2Edit=-300"};
        QTest::newRow("input error") << QStringList{"NewN2Edit=1,5"};
        QTest::newRow("high pressure") << example + QStringList{"P1Edit=1e3", "P2Edit=5000", "T1Edit=-60,5"};
    }

    void sameTextsGiveTheSameResults() {
        QFETCH(QStringList, fields);
        const Shown window = FromWindow(fields);
        const Shown cli = FromDeltaq(fields);
        QCOMPARE(cli.deltaQ, window.deltaQ);
        QCOMPARE(cli.t, window.t);
        QCOMPARE(cli.p, window.p);
        QCOMPARE(cli.message, window.message);
    }
};

DELTAQ_QTEST_MAIN(TestCliAgreement)
#include "tst_cli_agreement.moc"
