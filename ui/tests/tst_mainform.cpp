#include <cmath>
#include <memory>

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include "calc/errors.h"
#include "form/control_table.h"
#include "main_form_fixture.h"
#include "test_application.h"
#include "ui/bevel.h"
#include "ui/label.h"
#include "ui/speed_button.h"
#include "ui/unit1.h"
#include "ui/window_field_access.h"

Q_DECLARE_METATYPE(calc::test::CommandCase)

// Counts the paint events of a widget while it lives.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget* widget, int& count) : count_(count) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count_ += event->type() == QEvent::Paint;
        return false;
    }

private:
    int& count_;
};

class TestMainForm : public MainFormFixture {
    Q_OBJECT

private:
    QString FocusedName() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

private slots:
    void windowIsAFixedDialogAtItsDesignedPlace() {
        QCOMPARE(form->windowTitle(), QString::fromUtf8("ООО НПП \"Велмора\""));
        QCOMPARE(form->size(), QSize(505, 321));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->pos(), QPoint(200, 108));
        QVERIFY(!(form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(form->Controls().size(), std::size_t{56});
    }

    // Every control but the labels stands at its row's rectangle; edit fields hold the default texts.
    void controlsStandWhereTheTableSays() {
        for (const form::ControlRow& row : form::ControlTable()) {
            if (row.kind == form::ControlKind::Label) {
                continue;
            }
            QWidget* control = form->FindControl(row.name);
            QVERIFY2(control != nullptr, row.name);
            QCOMPARE(control->geometry(), QRect(row.left, row.top, row.width, row.height));
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                QCOMPARE(edit->text(), QString::fromUtf8(row.text));
            }
        }
    }

    // A label stands at its row's place, as wide as its own caption in its typeface's substitute
    // (so a label sized to another text fails), and as high as the designed line within a pixel.
    void labelsSizeThemselvesToTheirCaptions() {
        for (const form::ControlRow& row : form::ControlTable()) {
            if (row.kind != form::ControlKind::Label) {
                continue;
            }
            const QWidget* label = form->FindControl(row.name);
            QVERIFY2(label != nullptr, row.name);
            const QFont font = label->font();
            const QString family = row.typeface == form::Typeface::TimesNewRoman ? "Liberation Serif" : "Liberation Sans";
            QVERIFY2(QFontInfo(font).family() == family, row.name);
            QCOMPARE(font.pixelSize(), row.pixelHeight);
            const int captionWidth =
                static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(row.text))));
            const QRect actual = label->geometry();
            QCOMPARE(actual.topLeft(), QPoint(row.left, row.top));
            QVERIFY2(actual.width() == captionWidth, row.name);
            QVERIFY2(qAbs(actual.height() - row.height) <= 1, row.name);
        }
    }

    // A label paints its whole rectangle, so one created after a bevel must not cover its lines.
    void noLabelCoversAFrameLineDrawnBeforeIt() {
        QList<QRect> lines;
        for (QWidget* control : form->Controls()) {
            if (qobject_cast<TBevel*>(control) != nullptr) {
                const QRect r = control->geometry();
                lines << QRect(r.left(), r.top(), r.width(), 2) << QRect(r.left(), r.bottom(), r.width(), 1)
                      << QRect(r.left(), r.top(), 1, r.height()) << QRect(r.right(), r.top(), 1, r.height());
                if (control->objectName() == "Bevel1") {
                    lines = lines.mid(0, lines.size() - 3);  // a top line only
                }
            } else if (qobject_cast<TLabel*>(control) != nullptr) {
                for (const QRect& line : lines) {
                    QVERIFY2(!control->geometry().intersects(line), qPrintable(control->objectName()));
                }
            }
        }
    }

    void firstFocusIsT1EditWithItsTextSelected() {
        QCOMPARE(FocusedName(), QString("T1Edit"));
        QCOMPARE(Edit("T1Edit")->selectedText(), QString("-30"));
    }

    void tabCyclesTheInputFieldsBothWays() {
        const QStringList order = {"T1Edit", "T2Edit", "P1Edit", "P2Edit", "PaEdit", "N2Edit",
                                   "CO2Edit", "RoEdit", "NewN2Edit", "NewCO2Edit", "NewRoEdit"};
        for (int press = 1; press <= 2 * order.size(); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(FocusedName(), order[press % order.size()]);
            QCOMPARE(Edit(qPrintable(FocusedName()))->selectedText(), Edit(qPrintable(FocusedName()))->text());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(FocusedName(), QString("NewRoEdit"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusedName(), QString("T1Edit"));
    }

    void tabWithControlOrAltMovesNothing() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(FocusedName(), QString("T1Edit"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::AltModifier);
        QCOMPARE(FocusedName(), QString("T1Edit"));
    }

    void mouseEntryPlacesTheCaret() {
        QLineEdit* edit = Edit("RoEdit");
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
        QCOMPARE(FocusedName(), QString("RoEdit"));
        QVERIFY(!edit->hasSelectedText());
    }

    void buttonRunsOnReleaseOverItOnly() {
        EnterChangedComposition();
        QSignalSpy clicks(Button(), &TSpeedButton::clicked);
        const QPoint inside = Button()->rect().center();
        const QPoint outside(-20, -20);

        QTest::mousePress(Button(), Qt::LeftButton, {}, inside);
        QVERIFY(Button()->IsDown());
        QTest::mouseRelease(Button(), Qt::LeftButton, {}, outside);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(!Button()->IsDown());

        QTest::mousePress(Button(), Qt::LeftButton, {}, inside);
        QTest::mouseMove(Button(), outside);
        QVERIFY(!Button()->IsDown());
        QTest::mouseMove(Button(), inside);
        QVERIFY(Button()->IsDown());
        QTest::mouseRelease(Button(), Qt::LeftButton, {}, inside);
        QCOMPARE(clicks.count(), 1);

        // A double click as the window system delivers it: press, release, double click, release.
        clicks.clear();
        QTest::mousePress(Button(), Qt::LeftButton, {}, inside);
        QTest::mouseRelease(Button(), Qt::LeftButton, {}, inside);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, inside, Button()->mapToGlobal(inside), Qt::LeftButton,
                                Qt::LeftButton, {});
        QApplication::sendEvent(Button(), &doubleClick);
        QTest::mouseRelease(Button(), Qt::LeftButton, {}, inside);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(FocusedName(), QString("T1Edit"));  // the button never takes the focus
    }

    void noKeyRunsTheCommand() {
        EnterChangedComposition();
        QSignalSpy clicks(Button(), &TSpeedButton::clicked);
        for (const char* field : {"T1Edit", "NewRoEdit"}) {
            Edit(field)->setFocus();
            QTest::keyClick(Edit(field), Qt::Key_Return);
            QTest::keyClick(Edit(field), Qt::Key_Enter);
            QTest::keyClick(Edit(field), Qt::Key_Space);
        }
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(Edit("DeltaQEdit")->text(), QString());
    }

    // The cases every front end runs: the results shown, and the one box of an input error or of a
    // fault, which the fault report ends with a period under the window's title.
    void clickShowsWhatTheCommandGives_data() {
        QTest::addColumn<calc::test::CommandCase>("commandCase");
        for (const calc::test::CommandCase& c : calc::test::CommandCases()) {
            QTest::newRow(c.name.c_str()) << c;
        }
    }

    void clickShowsWhatTheCommandGives() {
        QFETCH(calc::test::CommandCase, commandCase);
        Enter(commandCase);
        QTest::mouseClick(Button(), Qt::LeftButton, {}, Button()->rect().center());
        QStringList shown = {Edit("DeltaQEdit")->text(), Edit("TEdit")->text(), Edit("PEdit")->text()};
        QStringList expected = {"", "", ""};
        for (const auto& [name, text] : commandCase.Shown()) {
            expected[name == "DeltaQEdit" ? 0 : name == "TEdit" ? 1 : 2] = QString::fromStdString(text);
        }
        QCOMPARE(shown, expected);
        if (commandCase.ends == calc::test::CommandCase::Ends::Results) {
            QVERIFY(boxes->Boxes().isEmpty());
            return;
        }
        QCOMPARE(boxes->Boxes().size(), 1);
        const ModalBoxWatcher::Box& box = boxes->Boxes().front();
        const bool fault = commandCase.ends == calc::test::CommandCase::Ends::Fault;
        QCOMPARE(box.text, QString::fromStdString(commandCase.message + (fault ? "." : "")));
        QCOMPARE(box.caption, fault ? form->windowTitle() : QString::fromUtf8("Ошибка"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }

    void charactersOutsideTheCodePageAreNoNumbers() {
        EnterChangedComposition();
        Edit("NewCO2Edit")->setText(QString::fromUtf8("٣"));  // an Arabic-Indic digit three
        QTest::mouseClick(Button(), Qt::LeftButton, {}, Button()->rect().center());
        QCOMPARE(boxes->Boxes().size(), 1);
    }

    void resultFieldsAreReadOnlyButCopyable() {
        EnterChangedComposition();
        QTest::mouseClick(Button(), Qt::LeftButton, {}, Button()->rect().center());
        QLineEdit* result = Edit("DeltaQEdit");
        QTest::mouseClick(result, Qt::LeftButton, {}, QPoint(5, result->height() / 2));
        QCOMPARE(FocusedName(), QString("DeltaQEdit"));
        QTest::keyClicks(result, "123");
        QTest::keyClick(result, Qt::Key_Backspace);
        QCOMPARE(result->text(), QString("0,0894"));
        result->selectAll();
        result->copy();
        QCOMPARE(QApplication::clipboard()->text(), QString("0,0894"));
        QCOMPARE(result->palette().color(QPalette::Base), Edit("T1Edit")->palette().color(QPalette::Base));
    }

    // A cell copied from a spreadsheet ends in a line break; a one-line field keeps what comes
    // before the first one, whether the text is pasted or dropped, and wherever it goes in.
    void aTextGoesInUpToItsFirstLineBreak_data() {
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<int>("keptFrom");  // the field keeps its text before and after this place
        QTest::addColumn<QString>("expected");
        const struct {
            const char* name;
            const char* inserted;
            int keptFrom;
            const char* expected;
        } rows[] = {
            {"CR LF over the selection", "0,72\r\n", -1, "0,72"},
            {"LF over the selection", "0,72\n", -1, "0,72"},
            {"CR over the selection", "0,72\r", -1, "0,72"},
            {"two cells of a column", "0,72\r\n0,73\r\n", -1, "0,72"},
            {"a line break first", "\n0,72", -1, ""},
            {"into the middle", "5\r\n6", 2, "0,56833"},
        };
        for (const bool drop : {false, true}) {
            for (const auto& row : rows) {
                QTest::addRow("%s %s", drop ? "dropped" : "pasted", row.name)
                    << drop << QString(row.inserted) << row.keptFrom << QString(row.expected);
            }
        }
    }

    void aTextGoesInUpToItsFirstLineBreak() {
        QFETCH(bool, drop);
        QFETCH(QString, inserted);
        QFETCH(int, keptFrom);
        QFETCH(QString, expected);
        QLineEdit* edit = Edit("RoEdit");
        edit->setFocus();
        if (keptFrom < 0) {
            edit->selectAll();
        } else {
            edit->setCursorPosition(keptFrom);
        }
        if (drop) {
            QMimeData data;
            data.setText(inserted);
            if (keptFrom < 0) {
                edit->clear();  // a drop replaces no selection: it goes in where it lands
            }
            const QPoint at = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &dropped);
        } else {
            QApplication::clipboard()->setText(inserted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(edit->text(), expected);
    }

    void aPastedMegabyteIsNotCut() {
        const QString megabyte(1 << 20, QChar('1'));
        Edit("NewN2Edit")->setText(megabyte);
        QCOMPARE(Edit("NewN2Edit")->text().size(), megabyte.size());
    }

    // A field draws its whole text at every blink of the caret, so a caret that blinks on keeps an
    // idle window busy in proportion to what a field holds; it rests after a few flashes and wakes
    // at the next key.
    void theCaretRestsUntilTheNextKey() {
        QStyleHints* hints = QGuiApplication::styleHints();
        const int flashTime = hints->cursorFlashTime();
        const auto restore = qScopeGuard([&] { hints->setCursorFlashTime(flashTime); });
        hints->setCursorFlashTime(40);
        QLineEdit* edit = Edit("NewN2Edit");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End);
        QTRY_COMPARE(hints->cursorFlashTime(), 0);

        int paints = 0;
        PaintCounter counter(edit, paints);
        QTest::qWait(5 * 40);
        QCOMPARE(paints, 0);
        QTest::keyClick(edit, Qt::Key_Home);
        QCOMPARE(hints->cursorFlashTime(), 40);
    }

    void fieldNamesResolveIgnoringLatinCase() {
        WindowFieldAccess fields(*form, [](const QString&, const QString&) {});
        QCOMPARE(fields.ReadText("t1edit"), std::string("-30"));
        QCOMPARE(fields.ReadText("ROEDIT"), std::string("0,6833"));
        fields.WriteText("deltaqedit", "1,5");
        QCOMPARE(Edit("DeltaQEdit")->text(), QString("1,5"));
        QVERIFY_THROWS_EXCEPTION(calc::Exception, fields.ReadText("T3Edit"));
        QVERIFY_THROWS_EXCEPTION(calc::Exception, fields.WriteText("Label1", "x"));  // not a field
    }

    void screenReadersAnnounceFieldsByTheirCaptions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::newRow("T1Edit") << "T1Edit" << QString::fromUtf8("Температура, °C: от") << int(QAccessible::EditableText);
        QTest::newRow("P2Edit") << "P2Edit" << QString::fromUtf8("Давление изб., кПа: до") << int(QAccessible::EditableText);
        QTest::newRow("RoEdit") << "RoEdit" << QString::fromUtf8("Состав газа, прошитый в ТОМЛ-1: ρ, кг/м³")
                                << int(QAccessible::EditableText);
        QTest::newRow("NewCO2Edit") << "NewCO2Edit" << QString::fromUtf8("Состав газа измененный: CO₂")
                                    << int(QAccessible::EditableText);
        QTest::newRow("DeltaQEdit") << "DeltaQEdit" << QString::fromUtf8("ΔQ, %") << int(QAccessible::EditableText);
        QTest::newRow("CalcBtn") << "CalcBtn" << QString::fromUtf8("Расчет погрешности") << int(QAccessible::Button);
    }

    void screenReadersAnnounceFieldsByTheirCaptions() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form->FindControl(control.toStdString()));
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(int(accessible->role()), role);
    }

    // What assistive technology sees of the window: a frame named by its title, holding named
    // controls; labels read as one sees them, the small "2" and "3" and the units folded in.
    void assistiveTechnologySeesAFrameOfNamedControls() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QString::fromUtf8("ООО НПП \"Велмора\""));
        QMap<QString, QString> labels;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            const QString name = child->object()->objectName();
            QCOMPARE(window->indexOfChild(child), i);
            QVERIFY2(child->role() != QAccessible::Client && child->role() != QAccessible::NoRole, qPrintable(name));
            if (child->role() == QAccessible::StaticText) {
                QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(name));
                labels[name] = child->text(QAccessible::Name);
            } else if (name.startsWith("Bevel")) {
                QCOMPARE(child->role(), QAccessible::Separator);
                QVERIFY(child->text(QAccessible::Name).isEmpty());
            }
        }
        QCOMPARE(window->childCount(), 56 - 8);
        QCOMPARE(labels.size(), 34 - 8);
        QCOMPARE(labels["Label3"], QString::fromUtf8("Параметры газа в месте"));
        QCOMPARE(labels["Label14"], QString::fromUtf8("N₂ :"));
        QCOMPARE(labels["Label25"], QString::fromUtf8("CO₂ :"));
        QCOMPARE(labels["Label18"], QString::fromUtf8("ρ, кг/м³ :"));
        QCOMPARE(labels["Label31"], QString::fromUtf8("ΔQ, % ="));
        for (const char* folded : {"Label15", "Label19", "Label20", "Label29"}) {
            QVERIFY2(!labels.contains(folded), folded);
            QCOMPARE(window->indexOfChild(QAccessible::queryAccessibleInterface(form->FindControl(folded))), -1);
        }
    }

    // The button's one action is Press, bound to no key; it runs the command as a click does.
    void pressActionRunsTheCommand() {
        EnterChangedComposition();
        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(Button())->actionInterface();
        QVERIFY(actions != nullptr);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QVERIFY(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).isEmpty());
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(Edit("DeltaQEdit")->text(), QString("0,0894"));
        QCOMPARE(Edit("PEdit")->text(), QString("500"));
        QCOMPARE(FocusedName(), QString("T1Edit"));
    }

    void everyFieldAndTheButtonHasAName() {
        for (QWidget* control : form->Controls()) {
            if (qobject_cast<QLineEdit*>(control) != nullptr || qobject_cast<TSpeedButton*>(control) != nullptr) {
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            }
        }
    }

    // What is easy to get wrong in the drawing, read from the rendered window.
    void drawingKeepsBevelsLabelsAndGlyph() {
        const QImage image = form->grab().toImage();
        const QColor highlight(Qt::white);
        const QColor shadow(0x80, 0x80, 0x80);
        QCOMPARE(image.pixelColor(8, 200), highlight);    // Bevel2, raised: light left edge
        QCOMPARE(image.pixelColor(184, 200), shadow);     // and dark right edge
        QCOMPARE(image.pixelColor(100, 264), shadow);     // and dark bottom edge
        QCOMPARE(image.pixelColor(100, 78), shadow);      // Bevel3, lowered, drawn over Bevel2's top edge
        QCOMPARE(image.pixelColor(8, 100), shadow);       // and over its left edge
        QCOMPARE(image.pixelColor(184, 100), highlight);
        QCOMPARE(image.pixelColor(250, 56), highlight);   // Bevel1: upper row light
        QCOMPARE(image.pixelColor(250, 57), shadow);      // lower row dark

        // The small "2" and "3" labels stay visible over the captions whose gaps they fill.
        for (const char* name : {"Label15", "Label17", "Label20", "Label24", "Label26", "Label29"}) {
            const QRect area = form->FindControl(name)->geometry();
            int dark = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    dark += qGray(image.pixel(x, y)) < 100;
            QVERIFY2(dark >= 3, name);
        }

        // The glyph's red key stands left of the caption, inside the calculator's black outline,
        // and no olive background pixel shows on the button.
        const QRect button = Button()->geometry();
        int leftmostRed = -1;
        for (int x = button.left(); x <= button.right() && leftmostRed < 0; ++x)
            for (int y = button.top(); y <= button.bottom(); ++y)
                if (image.pixelColor(x, y) == QColor(Qt::red)) {
                    leftmostRed = x;
                    break;
                }
        QVERIFY(leftmostRed > button.left());
        bool outlineLeftOfKey = false;
        for (int x = leftmostRed - 12; x < leftmostRed; ++x)
            for (int y = button.top(); y <= button.bottom(); ++y)
                outlineLeftOfKey |= image.pixelColor(x, y) == QColor(Qt::black);
        QVERIFY(outlineLeftOfKey);
        for (int x = button.left(); x <= button.right(); ++x)
            for (int y = button.top(); y <= button.bottom(); ++y)
                QVERIFY(image.pixelColor(x, y) != QColor(128, 128, 0));
    }
};

DELTAQ_QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
