// The window at the scale of its monitor: run at 96, 144 and 192 dpi, the Wine prefix's LogPixels
// set for the run and DELTAQ_TEST_DPI naming it, and again after WM_DPICHANGED to the other two.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form/control_table.h"
#include "form/main_window.h"
#include "main_form_fixture.h"
#include "win/wide_text.h"

namespace {

constexpr int kDpis[] = {96, 144, 192};

int Scaled(int pixels, int dpi) {
    return MulDiv(pixels, dpi, 96);
}

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// Every edge of `actual` within one pixel of the same edge of `expected`.
::testing::AssertionResult WithinOnePixel(const RECT& actual, const RECT& expected) {
    if (std::abs(actual.left - expected.left) <= 1 && std::abs(actual.top - expected.top) <= 1 &&
        std::abs(actual.right - expected.right) <= 1 && std::abs(actual.bottom - expected.bottom) <= 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Describe(actual) << " is not " << Describe(expected);
}

RECT ClientRectOf(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

LOGFONTW DescriptionOf(HFONT font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof description, &description);
    return description;
}

// A text's advance width and its font's full height.
SIZE ExtentOf(HFONT font, const std::wstring& text) {
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return SIZE{size.cx, metrics.tmHeight};
}

bool IsField(const form::ControlRow& row) {
    return row.kind == form::ControlKind::Edit || row.kind == form::ControlKind::MaskEdit;
}

// Every control where the description puts it at `dpi`, within a pixel, and in its font scaled
// within a pixel of character height.
void ExpectLaidOutFor(const TMainForm& form, int dpi) {
    EXPECT_EQ(form.Dpi(), dpi);
    for (const TMainForm::Control& control : form.Controls()) {
        const form::ControlRow& row = *control.row;
        SCOPED_TRACE(row.name);
        const RECT scaled{Scaled(row.left, dpi), Scaled(row.top, dpi), Scaled(row.left + row.width, dpi),
                          Scaled(row.top + row.height, dpi)};
        if (row.kind == form::ControlKind::Label) {
            // A label sizes itself to its caption, in its font, from its scaled corner.
            const SIZE extent = ExtentOf(control.font, win::WideFromUtf8(row.text));
            EXPECT_TRUE(WithinOnePixel(control.bounds, RECT{scaled.left, scaled.top, scaled.left + extent.cx,
                                                            scaled.top + extent.cy}));
        } else {
            EXPECT_TRUE(WithinOnePixel(control.bounds, scaled));
        }
        if (IsField(row)) {
            EXPECT_TRUE(WithinOnePixel(ClientRectOf(control.window), scaled));
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control.window, WM_GETFONT, 0, 0)), control.font);
        }
        if (row.kind != form::ControlKind::Bevel) {
            const int pixelHeight = IsField(row) ? form::kWindowFontHeight : row.pixelHeight;
            EXPECT_LE(std::abs(-DescriptionOf(control.font).lfHeight * 96 - pixelHeight * dpi), 96)
                << "character height " << -DescriptionOf(control.font).lfHeight;
        }
    }
    EXPECT_TRUE(WithinOnePixel(form.CalcBtn().Bounds(), RECT{Scaled(216, dpi), Scaled(200, dpi), Scaled(497, dpi),
                                                             Scaled(233, dpi)}));
    BITMAP glyph{};
    GetObjectW(form.Glyph(), sizeof glyph, &glyph);
    EXPECT_EQ(glyph.bmWidth, form::kGlyphImages * Scaled(16, dpi));
    EXPECT_EQ(glyph.bmHeight, Scaled(16, dpi));
}

// No text is cut: every caption lies inside the window and under no field, its characters (the
// trailing spaces are none) fit its label, and the fields' and the button's texts fit them.
void ExpectNoTextCut(const TMainForm& form, const RECT& client) {
    for (const TMainForm::Control& control : form.Controls()) {
        const form::ControlRow& row = *control.row;
        SCOPED_TRACE(row.name);
        std::wstring text = win::WideFromUtf8(row.text);
        if (row.kind == form::ControlKind::Label) {
            text.erase(text.find_last_not_of(L' ') + 1);
            const SIZE extent = ExtentOf(control.font, text);
            const RECT ink{control.bounds.left, control.bounds.top, control.bounds.left + extent.cx,
                           control.bounds.top + extent.cy};
            EXPECT_LE(ink.right, control.bounds.right);
            EXPECT_LE(ink.bottom, control.bounds.bottom);
            EXPECT_GE(ink.left, client.left);
            EXPECT_LE(ink.right, client.right) << Describe(ink);
            EXPECT_LE(ink.bottom, client.bottom);
            for (const TMainForm::Control& field : form.Controls()) {
                RECT overlap;
                EXPECT_FALSE(field.window != nullptr && IntersectRect(&overlap, &ink, &field.bounds))
                    << "under " << field.row->name << ": " << Describe(ink);
            }
        } else if (IsField(row)) {
            RECT inside;
            GetClientRect(control.window, &inside);
            const SIZE extent = ExtentOf(control.font, L"0,0894");  // the longest text a field shows
            EXPECT_LE(extent.cx, inside.right);
            EXPECT_LE(extent.cy, inside.bottom);
        } else if (row.kind == form::ControlKind::SpeedButton) {
            const SIZE extent = ExtentOf(control.font, text);
            BITMAP glyph{};
            GetObjectW(form.Glyph(), sizeof glyph, &glyph);
            const RECT& button = form.CalcBtn().Bounds();
            EXPECT_LT(glyph.bmWidth / form::kGlyphImages + extent.cx, button.right - button.left - 4);
            EXPECT_LT(extent.cy, button.bottom - button.top - 4);
        }
    }
}

// The glyph's black frame, 12 x 15 of its 16 x 16 pixels, as painted on the button. Stretched by a
// factor of 1.5, the frame's first and last columns can each take one or two pixels.
SIZE PaintedGlyphFrame(const TMainForm& form) {
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC dc = GetDC(form.Handle());
    const RECT& button = form.CalcBtn().Bounds();
    RECT frame{button.right, button.bottom, button.left, button.top};
    for (int y = button.top + 3; y < button.bottom - 3; ++y) {
        for (int x = button.left + 3; x < (button.left + button.right) / 2; ++x) {
            if (GetPixel(dc, x, y) == RGB(0, 0, 0)) {
                frame = RECT{std::min<LONG>(frame.left, x), std::min<LONG>(frame.top, y),
                             std::max<LONG>(frame.right, x + 1), std::max<LONG>(frame.bottom, y + 1)};
            }
        }
    }
    ReleaseDC(form.Handle(), dc);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

int RunDpi() {
    const char* dpi = std::getenv("DELTAQ_TEST_DPI");
    return dpi != nullptr ? std::atoi(dpi) : 96;
}

TEST_F(MainFormTest, TheWindowRunsAtThePrefixesDpi) {
    EXPECT_EQ(static_cast<int>(GetDpiForWindow(form->Handle())), RunDpi());
}

TEST_F(MainFormTest, ControlsAreTheDescriptionScaledAndNoTextIsCut) {
    const int dpi = static_cast<int>(GetDpiForWindow(form->Handle()));
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, Scaled(form::kClientWidth, dpi));
    EXPECT_EQ(client.bottom, Scaled(form::kClientHeight, dpi));
    ExpectLaidOutFor(*form, dpi);
    ExpectNoTextCut(*form, client);
    const SIZE glyph = PaintedGlyphFrame(*form);
    EXPECT_LE(std::abs(glyph.cx - Scaled(12, dpi)), 2);
    EXPECT_LE(std::abs(glyph.cy - Scaled(15, dpi)), 2);
}

// At the designed place in physical pixels where the window fits there, moved into the work area
// where it does not: at 192 dpi on a screen 800 pixels high it would reach the bottom edge.
TEST_F(MainFormTest, TheWindowOpensInsideTheWorkArea) {
    RECT outer;
    GetWindowRect(form->Handle(), &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right) << Describe(outer);
    EXPECT_LE(outer.bottom, work.bottom) << Describe(outer);
    EXPECT_EQ(outer.left, std::min<LONG>(form::kLeft, work.right - (outer.right - outer.left)));
    EXPECT_EQ(outer.top, std::min<LONG>(form::kTop, work.bottom - (outer.bottom - outer.top)));
}

// Moved to a monitor of another scale: the window takes the suggested frame and lays out anew.
TEST_F(MainFormTest, ADpiChangeRescalesTheWindowAsAtStartUp) {
    const int startDpi = static_cast<int>(GetDpiForWindow(form->Handle()));
    RECT outer;
    GetWindowRect(form->Handle(), &outer);
    for (const int dpi : kDpis) {
        if (dpi == startDpi) {
            continue;
        }
        SCOPED_TRACE(dpi);
        RECT suggested{0, 0, Scaled(form::kClientWidth, dpi), Scaled(form::kClientHeight, dpi)};
        AdjustWindowRectExForDpi(&suggested, static_cast<DWORD>(GetWindowLongW(form->Handle(), GWL_STYLE)), FALSE,
                                 static_cast<DWORD>(GetWindowLongW(form->Handle(), GWL_EXSTYLE)),
                                 static_cast<UINT>(dpi));
        OffsetRect(&suggested, outer.left - suggested.left, outer.top - suggested.top);
        SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        RECT now;
        GetWindowRect(form->Handle(), &now);
        EXPECT_TRUE(EqualRect(&now, &suggested)) << Describe(now);
        ExpectLaidOutFor(*form, dpi);
        // The client area the suggested frame holds on Windows; Wine keeps the frame of the
        // window's first scale, which makes the client area larger or smaller by the difference.
        ExpectNoTextCut(*form, RECT{0, 0, Scaled(form::kClientWidth, dpi), Scaled(form::kClientHeight, dpi)});
        const SIZE glyph = PaintedGlyphFrame(*form);
        EXPECT_LE(std::abs(glyph.cx - Scaled(12, dpi)), 2);
        EXPECT_LE(std::abs(glyph.cy - Scaled(15, dpi)), 2);
    }
    // The window still works at its new scale.
    EnterChangedComposition();
    Click();
    EXPECT_EQ(TextOf("DeltaQEdit"), L"0,0894");
}

}  // namespace
