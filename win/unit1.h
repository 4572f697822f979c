#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "form/control_table.h"
#include "win/gdi.h"
#include "win/main_form_view.h"
#include "win/speed_button.h"

// The main window: the controls of the window's description, the edit fields as EDIT child windows
// and the labels, bevels and the button drawn on the window in table order. Everything is laid out
// for the window's DPI, and again when the window moves to a monitor of another scale.
class TMainForm final : public MainFormView {
public:
    // Creates the window hidden, at its designed place kept inside the monitor's work area, with
    // every control and its default text.
    TMainForm();
    ~TMainForm();
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // The form of a main window, or null for any other window or one whose form is gone.
    static TMainForm* FromHandle(HWND window);

    HWND Handle() const { return window_; }
    int Dpi() const { return dpi_; }
    const std::vector<Control>& Controls() const override { return controls_; }
    bool CalcBtnIsDown() const override { return calcBtn_.IsDown(); }

    // The first control, in table order, whose name matches without regard to Latin case; null when none.
    const Control* FindControl(std::string_view name) const;

    // The edit field of that name, or null when the name is not an edit field's.
    HWND FieldWindow(std::string_view name) const;

    const TSpeedButton& CalcBtn() const { return calcBtn_; }
    HBITMAP Glyph() const { return glyph_.get(); }

    // Shows the window and gives the focus to the first field in tab order, its text selected.
    void Show(int showCommand);

    // The click of CalcBtn: the calculate command on this window's fields.
    void CalcBtnClick();

private:
    static ATOM WindowClass();  // registered on first use, with the window procedure
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    void OnActivate(HWND window, UINT state, HWND other, BOOL minimized);
    void OnPaint(HWND window);
    void OnLButtonDown(HWND window, BOOL doubleClick, int x, int y, UINT keys);
    void OnMouseMove(HWND window, int x, int y, UINT keys);
    void OnLButtonUp(HWND window, int x, int y, UINT keys);
    void OnWinIniChange(HWND window, LPCTSTR section);
    HBRUSH OnCtlColorStatic(HWND window, HDC dc, HWND child, int type);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnPressCalcBtn();

    int Scaled(int pixels) const { return MulDiv(pixels, dpi_, 96); }
    RECT ScaledRect(const form::ControlRow& row) const;
    void CreateFields();
    void Layout();
    void LayoutLabel(Control& label, HDC dc);
    HFONT FontOf(form::Typeface typeface, int pixelHeight, bool greekCharset);
    void PlaceWindow();
    void PaintLabel(HDC dc, const Control& control) const;
    void PaintBevel(HDC dc, const Control& control) const;

    HWND window_ = nullptr;
    int dpi_ = 96;
    std::vector<Control> controls_;
    // Fonts by typeface, character height in pixels at the window's DPI and Greek character set.
    std::map<std::tuple<form::Typeface, int, bool>, win::Font> fonts_;
    win::Bitmap glyph_;
    TSpeedButton calcBtn_;
    HWND focusWhenDeactivated_ = nullptr;
};
