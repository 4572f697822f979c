#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "form/control_table.h"
#include "win/gdi.h"
#include "win/speed_button.h"

// The main window: the controls of the window's description, the edit fields as EDIT child windows
// and the labels, bevels and the button drawn on the window in table order.
class TMainForm {
public:
    // One control of the description with its place in client pixels; `window` is set for edit fields.
    struct Control {
        const form::ControlRow* row;
        RECT bounds;
        HWND window = nullptr;
    };

    // Creates the window hidden, at its designed place, with every control and its default text.
    TMainForm();
    ~TMainForm();
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    HWND Handle() const { return window_; }
    const std::vector<Control>& Controls() const { return controls_; }

    // The first control, in table order, whose name matches without regard to Latin case; null when none.
    const Control* FindControl(std::string_view name) const;

    // The edit field of that name, or null when the name is not an edit field's.
    HWND FieldWindow(std::string_view name) const;

    const TSpeedButton& CalcBtn() const { return calcBtn_; }

    // Shows the window and gives the focus to the first field in tab order, its text selected.
    void Show(int showCommand);

    // The click of CalcBtn: the calculate command on this window's fields.
    void CalcBtnClick();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    void OnActivate(HWND window, UINT state, HWND other, BOOL minimized);
    void OnPaint(HWND window);
    void OnLButtonDown(HWND window, BOOL doubleClick, int x, int y, UINT keys);
    void OnMouseMove(HWND window, int x, int y, UINT keys);
    void OnLButtonUp(HWND window, int x, int y, UINT keys);
    void OnWinIniChange(HWND window, LPCTSTR section);
    HBRUSH OnCtlColorStatic(HWND window, HDC dc, HWND child, int type);

    int Scaled(int pixels) const { return MulDiv(pixels, dpi_, 96); }
    HFONT FontOf(const form::ControlRow& row);
    void CreateControls();
    RECT LabelBounds(const form::ControlRow& row);
    void PaintLabel(HDC dc, const Control& control);
    void PaintBevel(HDC dc, const Control& control) const;

    HWND window_ = nullptr;
    int dpi_ = 96;
    std::vector<Control> controls_;
    std::map<std::tuple<form::Typeface, int, bool>, win::Font> fonts_;
    win::Bitmap glyph_;
    TSpeedButton calcBtn_;
    HWND focusWhenDeactivated_ = nullptr;
};
