/*
 * Drives a live main window with mouse, key and text messages and reads back what it shows: texts,
 * styles, focus, bounds and painted pixels. The fixture gives each test its own window and records
 * message boxes in a static list, so several tests count boxes to tell how many runs or faults
 * there were. Expected places, default texts and command results come from the control table, the
 * field table and the list of command cases, while the literal coordinates hold at 96 dpi. A run
 * needs a press and then a release on the button, with the field texts entered beforehand.
 */
#include <windows.h>

#include <exception>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "calc/decimal_separator.h"
#include "calc/errors.h"
#include "calc/fields.h"
#include "calc/tests/command_cases.h"
#include "calc/tests/regional_decimal_symbol.h"
#include "form/control_table.h"
#include "main_form_fixture.h"
#include "win/application.h"
#include "win/wide_text.h"
#include "win/window_field_access.h"

namespace {

// Caption of the main window and of a fault's box; the box of an input error has a caption of its
// own.
const std::wstring kTitle = L"ООО НПП \"Велмора\"";

// MapWindowPoints takes the rectangle as two points, its corners, and turns screen coordinates
// into the parent's client coordinates, which the control table also uses.
RECT ClientRectOf(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Position, then size: the rectangle 216, 200, 497, 233 reads "216,200 281x33".
std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

std::string FocusedName(const TMainForm& form) {
    const HWND focus = GetFocus();
    for (const TMainForm::Control& control : form.Controls()) {
        // Controls without a window of their own hold null here. Without the null check the first
        // of them would match whenever GetFocus returns null because nothing in this thread has
        // the focus.
        if (control.window != nullptr && control.window == focus) {
            return control.row->name;
        }
    }
    return focus == form.Handle() ? "the window" : "";
}

// The end is exclusive, so a fully selected text of three characters gives {0, 3}. The pointers
// receive full 32-bit positions, where the message's return value has only 16 bits for each.
std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// One key press as the application's message loop handles it, with the given modifiers held.
void PressKey(HWND form, WPARAM key, std::initializer_list<int> modifiers = {}) {
    // Modifiers are held by editing the thread's key state table, where 0x80 is the bit that marks
    // a key as down.
    BYTE keys[256];
    GetKeyboardState(keys);
    for (const int modifier : modifiers) {
        keys[modifier] = 0x80;
    }
    SetKeyboardState(keys);
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        // The focus is asked for again with each message, so after a Tab the key-up goes to the
        // field that has just taken the focus, as it does with a real key.
        MSG msg{GetFocus(), message, key, 1, 0, {}};
        Application.ProcessMessage(form, msg);
    }
    // The table outlives this call, so the modifiers are cleared again; a Shift left down would
    // turn the next plain Tab into a backward one.
    for (const int modifier : modifiers) {
        keys[modifier] = 0;
    }
    SetKeyboardState(keys);
}

TEST_F(MainFormTest, WindowIsAFixedDialogAtItsDesignedPlace) {
    RECT outer;
    GetWindowRect(form->Handle(), &outer);
    EXPECT_EQ(outer.left, 200);
    EXPECT_EQ(outer.top, 108);
    RECT client;
    GetClientRect(form->Handle(), &client);
    // A client rectangle starts at 0,0, so its right and bottom edges are the width and height.
    EXPECT_EQ(client.right, 505);
    EXPECT_EQ(client.bottom, 321);
    const LONG style = GetWindowLongW(form->Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_NE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
    wchar_t caption[64] = {};
    GetWindowTextW(form->Handle(), caption, 64);
    EXPECT_EQ(caption, kTitle);
    EXPECT_EQ(form->Controls().size(), 56u);
}

TEST_F(MainFormTest, FieldsAndTheButtonStandWhereTheTableSays) {
    // An edit field is measured by its real window, the other kinds by the bounds the form keeps
    // for them. Labels are left to the next test, because their size follows the caption and not
    // the table.
    for (const form::ControlRow& row : form::ControlTable()) {
        SCOPED_TRACE(row.name);
        const RECT designed{row.left, row.top, row.left + row.width, row.top + row.height};
        if (row.kind == form::ControlKind::Edit || row.kind == form::ControlKind::MaskEdit) {
            EXPECT_TRUE(SameRect(ClientRectOf(Edit(row.name)), designed)) << Describe(ClientRectOf(Edit(row.name)));
        } else if (row.kind != form::ControlKind::Label) {
            EXPECT_TRUE(SameRect(form->FindControl(row.name)->bounds, designed));
        }
    }
    EXPECT_TRUE(SameRect(form->CalcBtn().Bounds(), RECT{216, 200, 497, 233}));
}

// Labels size themselves to their captions. Wine's substitutes for the sans serif run up to 12 %
// wider than the designed font; the serif and the window font stay within 7 % or 3 pixels.
TEST_F(MainFormTest, LabelsSizeThemselvesToTheirCaptions) {
    for (const form::ControlRow& row : form::ControlTable()) {
        if (row.kind != form::ControlKind::Label) {
            continue;
        }
        SCOPED_TRACE(row.name);
        const RECT& actual = form->FindControl(row.name)->bounds;
        EXPECT_EQ(actual.left, row.left);
        EXPECT_EQ(actual.top, row.top);
        const int percent = row.typeface == form::Typeface::MicrosoftSansSerif ? 12 : 7;
        // Integer arithmetic with a floor of 3 pixels: a sans serif label 100 wide may be off by
        // 12, another typeface by 7, and one 20 wide by 3 in either case.
        EXPECT_LE(std::abs((actual.right - actual.left) - row.width), std::max(3, row.width * percent / 100));
        EXPECT_LE(std::abs((actual.bottom - actual.top) - row.height), 2);
    }
}

TEST_F(MainFormTest, DefaultTextsAreTheCalculationsDefaults) {
    for (const calc::FieldDefault& field : calc::kFields) {
        EXPECT_EQ(TextOf(std::string(field.name).c_str()), win::WideFromUtf8(field.text)) << field.name;
    }
}

TEST_F(MainFormTest, FirstFocusIsT1EditWithItsTextSelected) {
    EXPECT_EQ(FocusedName(*form), "T1Edit");
    // The default text is "-30", so the range 0 to 3 covers all of it.
    EXPECT_EQ(Selection(Edit("T1Edit")), std::make_pair(DWORD{0}, DWORD{3}));
}

TEST_F(MainFormTest, TabCyclesTheInputFieldsBothWays) {
    const char* const order[] = {"T1Edit", "T2Edit", "P1Edit", "P2Edit", "PaEdit", "N2Edit",
                                 "CO2Edit", "RoEdit", "NewN2Edit", "NewCO2Edit", "NewRoEdit"};
    // The focus starts at index 0, so press n lands on index n % 11: press 1 on T2Edit, press 11
    // back on T1Edit. Two full rounds show that the wrap repeats and that no result field is a
    // stop.
    for (int press = 1; press <= 22; ++press) {
        PressKey(form->Handle(), VK_TAB);
        const char* expected = order[press % 11];
        ASSERT_EQ(FocusedName(*form), expected) << "after " << press << " presses";
        const auto length = static_cast<DWORD>(GetWindowTextLengthW(Edit(expected)));
        EXPECT_EQ(Selection(Edit(expected)), std::make_pair(DWORD{0}, length)) << expected;
    }
    // Press 22 ended on T1Edit, so one step back has to wrap to the last field and one step
    // forward has to return.
    PressKey(form->Handle(), VK_TAB, {VK_SHIFT});
    EXPECT_EQ(FocusedName(*form), "NewRoEdit");
    PressKey(form->Handle(), VK_TAB);
    EXPECT_EQ(FocusedName(*form), "T1Edit");
}

TEST_F(MainFormTest, TabWithControlOrAltMovesNothing) {
    PressKey(form->Handle(), VK_TAB, {VK_CONTROL});
    EXPECT_EQ(FocusedName(*form), "T1Edit");
    PressKey(form->Handle(), VK_TAB, {VK_MENU});
    EXPECT_EQ(FocusedName(*form), "T1Edit");
}

TEST_F(MainFormTest, ButtonRunsOnReleaseOverItOnly) {
    // On the fresh window every run shows the input-error box, so the boxes count the runs.
    const POINT inside = ButtonCentre();
    // Negative client coordinates lie outside the window, so the release can reach it only through
    // the mouse capture taken on the press.
    const POINT outside{-20, -20};
    Press(inside);
    EXPECT_TRUE(form->CalcBtn().IsDown());
    EXPECT_EQ(GetCapture(), form->Handle());
    Release(outside);
    EXPECT_EQ(boxes.size(), 0u);
    EXPECT_FALSE(form->CalcBtn().IsDown());
    EXPECT_EQ(GetCapture(), nullptr);

    Press(inside);
    // Leaving with the mouse button held raises the button but keeps the press alive; coming back
    // lowers it again, and the release then runs the command once.
    Move(outside);
    EXPECT_FALSE(form->CalcBtn().IsDown());
    Move(inside);
    EXPECT_TRUE(form->CalcBtn().IsDown());
    Release(inside);
    EXPECT_EQ(boxes.size(), 1u);

    // A double click as the system delivers it: press, release, double click, release.
    boxes.clear();
    Press(inside);
    Release(inside);
    // The system sends this message in place of the second button-down. It must count as a press,
    // or the release after it would run nothing and only one box would be recorded.
    SendMessageW(form->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    Release(inside);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(FocusedName(*form), "T1Edit");  // the button never takes the focus
}

TEST_F(MainFormTest, APressOutsideTheButtonRunsNothing) {
    // The button's corner is at 216,200, so this point misses it by a few pixels. The release on
    // the button must not run the command, because the press did not begin there.
    Press(POINT{210, 195});
    Release(ButtonCentre());
    EXPECT_EQ(boxes.size(), 0u);
}

TEST_F(MainFormTest, NoKeyRunsTheCommand) {
    // With valid input a run would fill DeltaQEdit and show no box, so the empty field below is
    // the proof that no key started one.
    EnterChangedComposition();
    for (const char* field : {"T1Edit", "NewRoEdit"}) {
        SetFocus(Edit(field));
        for (const int key : {VK_RETURN, VK_SPACE, VK_ESCAPE}) {
            PressKey(form->Handle(), static_cast<WPARAM>(key));
        }
    }
    EXPECT_EQ(TextOf("DeltaQEdit"), L"");
    EXPECT_EQ(boxes.size(), 0u);
    EXPECT_TRUE(IsWindow(form->Handle()));
}

// The cases every front end runs: the results shown, and the one modal box of an input error or of
// a fault, which the fault report ends with a period under the window's title.
class CommandCaseTest : public MainFormTest, public testing::WithParamInterface<calc::test::CommandCase> {};

TEST_P(CommandCaseTest, ClickShowsWhatTheCommandGives) {
    using Ends = calc::test::CommandCase::Ends;
    const calc::test::CommandCase& c = GetParam();
    Enter(c);
    Click();
    for (const char* field : {"DeltaQEdit", "TEdit", "PEdit"}) {
        // Stays empty for a field the case does not list, so a result that should not have been
        // written fails the comparison too.
        std::wstring expected;
        for (const auto& [name, text] : c.Shown()) {
            if (name == field) {
                expected = win::WideFromUtf8(text);
            }
        }
        EXPECT_EQ(TextOf(field), expected) << field;
    }
    if (c.ends == Ends::Results) {
        EXPECT_EQ(boxes.size(), 0u);
        return;
    }
    // Stops the test here when the count differs, since the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1u);
    const bool fault = c.ends == Ends::Fault;
    EXPECT_EQ(boxes[0].text, win::WideFromUtf8(c.message + (fault ? "." : "")));
    EXPECT_EQ(boxes[0].caption, fault ? kTitle : std::wstring(L"Ошибка"));
    EXPECT_TRUE(boxes[0].stopIcon);
    EXPECT_EQ(boxes[0].buttons, 1);
    EXPECT_FALSE(boxes[0].mainWindowEnabled);
    // The window was disabled while the box was up; once the box is closed it must take input
    // again and be the active one.
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
}

// GoogleTest builds the test names from the case names, which therefore have to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, CommandCaseTest, testing::ValuesIn(calc::test::CommandCases()),
                         [](const testing::TestParamInfo<calc::test::CommandCase>& row) { return row.param.name; });

TEST_F(MainFormTest, AFaultInTheSweepIsReportedAndTheWindowGoesOn) {
    EnterChangedComposition();
    // This run succeeds without a box and leaves a result in the fields, against which the
    // faulting run is checked.
    Click();
    SetText("T1Edit", L"-273,15");  // the first corner at 0 K
    Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Floating point division by zero.");
    EXPECT_EQ(boxes[0].caption, kTitle);
    EXPECT_TRUE(boxes[0].stopIcon);
    EXPECT_EQ(boxes[0].buttons, 1);
    EXPECT_FALSE(boxes[0].mainWindowEnabled);
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(TextOf("DeltaQEdit"), L"0,0894");  // what the earlier click wrote stays

    // The box count stays at one and a new result appears, so the fault has not kept later runs
    // from working.
    SetText("T1Edit", L"-30");
    SetText("T2Edit", L"-30");
    Click();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(TextOf("TEdit"), L"-30");
}

TEST_F(MainFormTest, TheFaultReportAddsItsPeriodAndDropsEAbort) {
    // Three errors give two boxes: the overflow message gains its period, EAbort is dropped
    // silently, and "Done." keeps the single period it already has.
    Application.HandleException(std::make_exception_ptr(calc::EOverflow()));
    Application.HandleException(std::make_exception_ptr(calc::EAbort()));
    Application.HandleException(std::make_exception_ptr(calc::Exception("Done.")));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"Floating point overflow.");
    EXPECT_EQ(boxes[0].caption, kTitle);
    EXPECT_EQ(boxes[1].text, L"Done.");
}

// Whatever escapes a handler is reported, not only a std::exception: nothing may unwind through the
// system's code. An error of no known kind has no message; the report still comes, with its title.
TEST_F(MainFormTest, TheFaultReportTakesAnErrorOfAnyKind) {
    // An empty message stays empty and does not turn into a lone period.
    Application.HandleException(std::make_exception_ptr(42));
    Application.HandleException(std::make_exception_ptr(std::string("thrown as a string")));
    ASSERT_EQ(boxes.size(), 2u);
    for (const ShownBox& box : boxes) {
        EXPECT_EQ(box.text, L"");
        EXPECT_EQ(box.caption, kTitle);
        EXPECT_TRUE(box.stopIcon);
    }
}

TEST_F(MainFormTest, ResultFieldsAreReadOnlyButSelectable) {
    EnterChangedComposition();
    Click();
    const HWND result = Edit("DeltaQEdit");
    EXPECT_NE(GetWindowLongW(result, GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(GetWindowLongW(result, GWL_STYLE) & WS_TABSTOP, 0);
    SetFocus(result);
    // Two digits and a backspace: neither typing nor deleting may change a read-only field.
    for (const wchar_t c : {L'1', L'2', L'\b'}) {
        SendMessageW(result, WM_CHAR, c, 1);
    }
    EXPECT_EQ(TextOf("DeltaQEdit"), L"0,0894");
    // From 0 to -1 selects everything, here the six characters of "0,0894".
    SendMessageW(result, EM_SETSEL, 0, -1);
    EXPECT_EQ(Selection(result), std::make_pair(DWORD{0}, DWORD{6}));
    // The normal field background, like the input fields.
    const HDC dc = GetDC(result);
    // A read-only edit control asks its parent for colours with WM_CTLCOLORSTATIC, not
    // WM_CTLCOLOREDIT, so the form has to answer this message to keep the field from looking
    // greyed.
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(result)));
    ReleaseDC(result, dc);
    EXPECT_EQ(brush, GetSysColorBrush(COLOR_WINDOW));
}

// An edit control takes 32767 characters from the user unless told otherwise; the fields set no limit.
TEST_F(MainFormTest, PastedTextBeyondTheEditDefaultLimitIsNotCut) {
    const std::wstring longText(40000, L'1');
    SetFocus(Edit("NewN2Edit"));
    // WM_SETTEXT is not bound by the limit on user input; EM_REPLACESEL is, so it shows whether
    // the limit was lifted.
    SendMessageW(Edit("NewN2Edit"), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(longText.c_str()));
    EXPECT_EQ(GetWindowTextLengthW(Edit("NewN2Edit")), 40000);
}

TEST_F(MainFormTest, FieldNamesResolveIgnoringLatinCase) {
    WindowFieldAccess fields([this](std::string_view name) { return form->FieldWindow(name); });
    EXPECT_EQ(fields.ReadText("t1edit"), "-30");
    EXPECT_EQ(fields.ReadText("ROEDIT"), "0,6833");
    fields.WriteText("deltaqedit", "1,5");
    EXPECT_EQ(TextOf("DeltaQEdit"), L"1,5");
    EXPECT_THROW(fields.ReadText("T3Edit"), calc::Exception);
    EXPECT_THROW(fields.WriteText("Label1", "x"), calc::Exception);  // not a field
}

TEST_F(MainFormTest, TextsCrossTheWindowAsWindows1251) {
    WindowFieldAccess fields([this](std::string_view name) { return form->FieldWindow(name); });
    SetText("NewRoEdit", L"О,72");  // a Cyrillic О
    // Code page 1251 has the Cyrillic letter at 0xCE, while the comma and digits keep their ASCII
    // bytes.
    EXPECT_EQ(fields.ReadText("NewRoEdit"), "\xCE,72");
    SetText("NewCO2Edit", L"٣");  // an Arabic-Indic digit three has no single-byte form
    EnterChangedComposition();
    // Set after the composition, which would otherwise overwrite it. The other fields are valid,
    // so the single box is due to this character.
    SetText("NewCO2Edit", L"٣");
    Click();
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(MainFormTest, TheSeparatorFollowsTheRegionalSettingsWhileRunning) {
    EnterChangedComposition();
    {
        const calc::test::RegionalDecimalSymbol symbol(L".");
        // This message with "intl" is how the system announces changed regional settings. The
        // fields are not filled in again, so the run must cope with texts entered under the comma.
        SendMessageW(form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
        Click();
        EXPECT_EQ(TextOf("DeltaQEdit"), L"0.0894");
    }
    const calc::test::RegionalDecimalSymbol symbol(L",");
    SendMessageW(form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    Click();
    EXPECT_EQ(TextOf("DeltaQEdit"), L"0,0894");
}

// What is easy to get wrong in the drawing, read from the painted window.
TEST_F(MainFormTest, DrawingKeepsFramesSubscriptsAndTheGlyph) {
    // Paints the window and its children before the call returns, so the pixels read below belong
    // to a finished drawing.
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC dc = GetDC(form->Handle());
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(GetPixel(dc, 8, 200), highlight);   // Bevel2, raised: light left edge
    EXPECT_EQ(GetPixel(dc, 184, 200), shadow);    // dark right edge
    EXPECT_EQ(GetPixel(dc, 100, 78), shadow);     // Bevel3, lowered, drawn over Bevel2's top edge
    EXPECT_EQ(GetPixel(dc, 250, 56), highlight);  // Bevel1: upper row light
    EXPECT_EQ(GetPixel(dc, 250, 57), shadow);     // lower row dark

    // The small "2" and "3" labels stay visible over the captions whose gaps they fill.
    for (const char* name : {"Label15", "Label17", "Label20", "Label24", "Label26", "Label29"}) {
        const RECT& area = form->FindControl(name)->bounds;
        int dark = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                // Dark means a channel sum below 480: a grey of 150 gives 450 and counts, a grey
                // of 160 gives 480 and does not.
                dark += (GetRValue(c) + GetGValue(c) + GetBValue(c)) < 3 * 160;  // the small digits are smoothed
            }
        }
        EXPECT_GE(dark, 3) << name;
    }

    // The glyph's red key left of the red caption, and no olive background pixel on the button.
    const RECT& button = form->CalcBtn().Bounds();
    int olive = 0;
    int leftmostRed = -1;
    // Columns form the outer loop, so the first red pixel met is the leftmost one.
    for (int x = button.left; x < button.right; ++x) {
        for (int y = button.top; y < button.bottom; ++y) {
            const COLORREF c = GetPixel(dc, x, y);
            olive += c == RGB(128, 128, 0);
            if (c == RGB(255, 0, 0) && leftmostRed < 0) {
                leftmostRed = x;
            }
        }
    }
    ReleaseDC(form->Handle(), dc);
    EXPECT_EQ(olive, 0);
    // With no red found the value is still -1 and fails here. The button spans 216 to 497, so the
    // key must begin in columns 217 to 355, left of the middle.
    EXPECT_GT(leftmostRed, button.left);
    EXPECT_LT(leftmostRed, (button.left + button.right) / 2);
}

}  // namespace
