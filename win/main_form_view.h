#pragma once

#include <windows.h>

#include <vector>

#include "form/control_table.h"

// What assistive technology reads of the main window, found anew from the window's handle at each
// question, since the window may be gone: its controls in table order and the button's state.
class MainFormView {
public:
    // One control of the description with its place in client pixels at the window's DPI and its
    // font (null for bevels), owned by the form; `window` is set for edit fields.
    struct Control {
        const form::ControlRow* row;
        RECT bounds{};
        HFONT font = nullptr;
        HWND window = nullptr;
    };

    // Posted to the window to press the button as a click does, from outside the mouse's path.
    static constexpr UINT kPressCalcBtnMessage = WM_APP;

    // The view of a main window, or null for any other window or one whose form is gone.
    static const MainFormView* FromHandle(HWND window);

    virtual const std::vector<Control>& Controls() const = 0;
    virtual bool CalcBtnIsDown() const = 0;

protected:
    ~MainFormView() = default;
};
