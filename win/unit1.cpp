#include "win/unit1.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "calc/calc_btn_click.h"
#include "calc/decimal_separator.h"
#include "calc/fields.h"
#include "form/main_window.h"
#include "win/application.h"
#include "win/resource_names.h"
#include "win/wide_text.h"
#include "win/window_field_access.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TMainForm";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kGlyphSize = 16;
constexpr int kGlyphSpacing = 4;

const wchar_t* FaceName(form::Typeface typeface) {
    switch (typeface) {
        case form::Typeface::TimesNewRoman:
            return L"Times New Roman";
        case form::Typeface::MicrosoftSansSerif:
            return L"Microsoft Sans Serif";
        case form::Typeface::Window:
        case form::Typeface::None:
            break;
    }
    return L"MS Sans Serif";
}

ATOM RegisterWindowClass() {
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;  // the second press of a double click reaches the button too
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, DELTAQ_MAIN_ICON);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window, once its object is known
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

RECT Rect(int left, int top, int width, int height) {
    return RECT{left, top, left + width, top + height};
}

}  // namespace

TMainForm::TMainForm() {
    RegisterWindowClass();
    window_ = CreateWindowExW(kExStyle, kWindowClass, win::WideFromUtf8(form::kCaption).c_str(), kStyle, form::kLeft, form::kTop,
                              form::kClientWidth, form::kClientHeight, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure));
    dpi_ = static_cast<int>(GetDpiForWindow(window_));

    RECT frame = Rect(0, 0, Scaled(form::kClientWidth), Scaled(form::kClientHeight));
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(dpi_));
    SetWindowPos(window_, nullptr, form::kLeft, form::kTop, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    glyph_.reset(static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), DELTAQ_CALC_GLYPH, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    CreateControls();
}

TMainForm::~TMainForm() {
    if (IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void TMainForm::CreateControls() {
    controls_.reserve(form::ControlTable().size());
    for (const form::ControlRow& row : form::ControlTable()) {
        const RECT designed = Rect(Scaled(row.left), Scaled(row.top), Scaled(row.width), Scaled(row.height));
        controls_.push_back({&row, row.kind == form::ControlKind::Label ? LabelBounds(row) : designed});
    }
    // Child windows are created in tab order, which is the order Tab walks them in.
    std::vector<Control*> edits;
    for (Control& control : controls_) {
        if (control.row->kind == form::ControlKind::Edit || control.row->kind == form::ControlKind::MaskEdit) {
            edits.push_back(&control);
        } else if (control.row->kind == form::ControlKind::SpeedButton) {
            calcBtn_.SetBounds(control.bounds);
        }
    }
    std::sort(edits.begin(), edits.end(), [](const Control* a, const Control* b) { return a->row->tabOrder < b->row->tabOrder; });
    for (Control* edit : edits) {
        const form::ControlRow& row = *edit->row;
        const DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (row.readOnly ? ES_READONLY : WS_TABSTOP);
        edit->window = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", win::WideFromUtf8(row.text).c_str(), style,
                                       edit->bounds.left, edit->bounds.top, edit->bounds.right - edit->bounds.left,
                                       edit->bounds.bottom - edit->bounds.top, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.tabOrder + 1)),
                                       GetModuleHandleW(nullptr), nullptr);
        SendMessageW(edit->window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(row)), FALSE);
        SendMessageW(edit->window, EM_LIMITTEXT, 0, 0);  // no length limit
    }
}

HFONT TMainForm::FontOf(const form::ControlRow& row) {
    const int pixelHeight = row.typeface == form::Typeface::Window ? form::kWindowFontHeight : row.pixelHeight;
    win::Font& font = fonts_[{row.typeface, pixelHeight, row.greekCharset}];
    if (!font) {
        LOGFONTW description{};
        description.lfHeight = -Scaled(pixelHeight);  // negative: the character height, without internal leading
        description.lfWeight = FW_NORMAL;
        description.lfCharSet = row.greekCharset ? GREEK_CHARSET : DEFAULT_CHARSET;
        wcsncpy(description.lfFaceName, FaceName(row.typeface), LF_FACESIZE - 1);
        font.reset(CreateFontIndirectW(&description));
    }
    return font.get();
}

// A label sizes itself to its caption on one line, from its designed top-left corner.
RECT TMainForm::LabelBounds(const form::ControlRow& row) {
    const HDC dc = GetDC(window_);
    SIZE size{};
    {
        const win::Selection font(dc, FontOf(row));
        const std::wstring caption = win::WideFromUtf8(row.text);
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    ReleaseDC(window_, dc);
    return Rect(Scaled(row.left), Scaled(row.top), size.cx, size.cy);
}

const TMainForm::Control* TMainForm::FindControl(std::string_view name) const {
    for (const Control& control : controls_) {
        if (calc::SameFieldName(control.row->name, name)) {
            return &control;
        }
    }
    return nullptr;
}

HWND TMainForm::FieldWindow(std::string_view name) const {
    const Control* control = FindControl(name);
    return control != nullptr ? control->window : nullptr;
}

void TMainForm::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    SetForegroundWindow(window_);
    const auto first = std::min_element(controls_.begin(), controls_.end(), [](const Control& a, const Control& b) {
        const auto order = [](const Control& c) { return c.window != nullptr && !c.row->readOnly ? c.row->tabOrder : 1 << 30; };
        return order(a) < order(b);
    });
    SetFocus(first->window);
    SendMessageW(first->window, EM_SETSEL, 0, -1);
}

void TMainForm::CalcBtnClick() {
    WindowFieldAccess fields([this](std::string_view name) { return FieldWindow(name); });
    calc::CalcBtnClick(fields);
}

LRESULT CALLBACK TMainForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<TMainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // No error may cross the system's code: one that escapes a handler goes to the fault report.
    try {
        return form->Dispatch(message, wParam, lParam);
    } catch (const std::exception& error) {
        Application.HandleException(error);
    }
    return 0;
}

LRESULT TMainForm::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND hwnd = window_;
    switch (message) {
        HANDLE_MSG(hwnd, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(hwnd, WM_PAINT, OnPaint);
        HANDLE_MSG(hwnd, WM_LBUTTONDOWN, OnLButtonDown);
        HANDLE_MSG(hwnd, WM_LBUTTONDBLCLK, OnLButtonDown);
        HANDLE_MSG(hwnd, WM_MOUSEMOVE, OnMouseMove);
        HANDLE_MSG(hwnd, WM_LBUTTONUP, OnLButtonUp);
        HANDLE_MSG(hwnd, WM_WININICHANGE, OnWinIniChange);  // WM_SETTINGCHANGE is the same message
        HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, OnCtlColorStatic);
        case WM_CAPTURECHANGED:
            calcBtn_.CaptureLost(hwnd);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The field that had the focus when the window lost activation (to a message box, another program)
// has it again when the window is active again.
void TMainForm::OnActivate(HWND window, UINT state, HWND, BOOL minimized) {
    if (state == WA_INACTIVE) {
        const HWND focus = GetFocus();
        focusWhenDeactivated_ = focus != nullptr && IsChild(window, focus) ? focus : nullptr;
    } else if (!minimized && focusWhenDeactivated_ != nullptr && IsWindow(focusWhenDeactivated_)) {
        SetFocus(focusWhenDeactivated_);
    } else {
        FORWARD_WM_ACTIVATE(window, state, nullptr, minimized, DefWindowProcW);
    }
}

void TMainForm::OnPaint(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    // In table order: a later control covers an earlier one where they overlap.
    for (const Control& control : controls_) {
        switch (control.row->kind) {
            case form::ControlKind::Bevel:
                PaintBevel(dc, control);
                break;
            case form::ControlKind::Label:
                PaintLabel(dc, control);
                break;
            case form::ControlKind::SpeedButton:
                calcBtn_.Paint(dc, win::WideFromUtf8(control.row->text).c_str(), FontOf(*control.row), glyph_.get(),
                               Scaled(kGlyphSize), Scaled(kGlyphSpacing));
                break;
            case form::ControlKind::Edit:
            case form::ControlKind::MaskEdit:
                break;  // child windows paint themselves
        }
    }
    EndPaint(window, &paint);
}

// Opaque: the label fills its rectangle with the window colour, then draws its caption from the top left.
void TMainForm::PaintLabel(HDC dc, const Control& control) {
    FillRect(dc, &control.bounds, GetSysColorBrush(COLOR_BTNFACE));
    const win::Selection font(dc, FontOf(*control.row));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::wstring caption = win::WideFromUtf8(control.row->text);
    TextOutW(dc, control.bounds.left, control.bounds.top, caption.c_str(), static_cast<int>(caption.size()));
}

// Lines only: the light colour on the left and top of a raised bevel, the dark one on its right and bottom.
void TMainForm::PaintBevel(HDC dc, const Control& control) const {
    const bool raised = control.row->style == form::BevelStyle::Raised;
    const HBRUSH topLeft = GetSysColorBrush(raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    const HBRUSH bottomRight = GetSysColorBrush(raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    const RECT& r = control.bounds;
    const auto line = [dc](int left, int top, int width, int height, HBRUSH brush) {
        const RECT rect = Rect(left, top, width, height);
        FillRect(dc, &rect, brush);
    };
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (control.row->shape == form::BevelShape::TopLine) {
        line(r.left, r.top, width, 1, topLeft);
        line(r.left, r.top + 1, width, 1, bottomRight);
        return;
    }
    line(r.left, r.top, width, 1, topLeft);
    line(r.left, r.top, 1, height, topLeft);
    line(r.right - 1, r.top, 1, height, bottomRight);
    line(r.left, r.bottom - 1, width, 1, bottomRight);
}

void TMainForm::OnLButtonDown(HWND window, BOOL, int x, int y, UINT) {
    calcBtn_.MouseDown(window, POINT{x, y});
}

void TMainForm::OnMouseMove(HWND window, int x, int y, UINT) {
    calcBtn_.MouseMove(window, POINT{x, y});
}

void TMainForm::OnLButtonUp(HWND window, int x, int y, UINT) {
    if (calcBtn_.MouseUp(window, POINT{x, y})) {
        UpdateWindow(window);  // the button is drawn up before the command runs
        CalcBtnClick();
    }
}

// The regional settings changed: the next calculation takes the new decimal separator.
void TMainForm::OnWinIniChange(HWND, LPCTSTR) {
    SetThreadLocale(LOCALE_USER_DEFAULT);
    calc::RefreshDecimalSeparator();
}

// Read-only edit fields keep the normal field background, like the input fields.
HBRUSH TMainForm::OnCtlColorStatic(HWND, HDC dc, HWND, int) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(COLOR_WINDOW);
}
