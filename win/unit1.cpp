#include "win/unit1.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "calc/calc_btn_click.h"
#include "calc/decimal_separator.h"
#include "calc/fields.h"
#include "form/bevel_edges.h"
#include "form/main_window.h"
#include "form/tab_order.h"
#include "form/typefaces.h"
#include "win/accessible_field.h"
#include "win/accessible_form.h"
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

RECT Rect(int left, int top, int width, int height) {
    return RECT{left, top, left + width, top + height};
}

win::Font NewFont(form::Typeface typeface, int pixelHeight, bool greekCharset) {
    LOGFONTW description{};
    description.lfHeight = -pixelHeight;  // negative: the character height, without internal leading
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = greekCharset ? GREEK_CHARSET : DEFAULT_CHARSET;
    wcsncpy(description.lfFaceName, win::WideFromUtf8(form::FamiliesOf(typeface).layout).c_str(), LF_FACESIZE - 1);
    return win::Font(CreateFontIndirectW(&description));
}

// The system's colour for a role of the classic palette: the window follows the user's colours.
int SystemColour(form::ColourRole role) {
    switch (role) {
        case form::ColourRole::Face:
            return COLOR_BTNFACE;
        case form::ColourRole::Highlight:
            return COLOR_BTNHIGHLIGHT;
        case form::ColourRole::Shadow:
            return COLOR_BTNSHADOW;
        case form::ColourRole::DarkShadow:
            return COLOR_3DDKSHADOW;
        case form::ColourRole::Field:
            return COLOR_WINDOW;
        case form::ColourRole::Text:
            return COLOR_WINDOWTEXT;
        case form::ColourRole::Selection:
            return COLOR_HIGHLIGHT;
        case form::ColourRole::SelectionText:
            return COLOR_HIGHLIGHTTEXT;
        case form::ColourRole::CaptionFrom:
            return COLOR_ACTIVECAPTION;
        case form::ColourRole::CaptionTo:
            return COLOR_GRADIENTACTIVECAPTION;
        case form::ColourRole::CaptionText:
            break;
    }
    return COLOR_CAPTIONTEXT;
}

// A caption's advance width and the full height of its font.
SIZE CaptionExtent(HDC dc, HFONT font, const std::wstring& caption) {
    const win::Selection selection(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return SIZE{size.cx, metrics.tmHeight};
}

}  // namespace

ATOM TMainForm::WindowClass() {
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;  // the second press of a double click reaches the button too
        windowClass.lpfnWndProc = &WindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, DELTAQ_MAIN_ICON);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

TMainForm::TMainForm() {
    // The window procedure takes the form from lpCreateParams in WM_NCCREATE.
    CreateWindowExW(kExStyle, MAKEINTATOM(WindowClass()),
                    win::WideFromUtf8(form::kCaption).c_str(), kStyle, form::kLeft, form::kTop, form::kClientWidth,
                    form::kClientHeight, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    dpi_ = static_cast<int>(GetDpiForWindow(window_));
    CreateFields();
    Layout();
    PlaceWindow();
}

TMainForm::~TMainForm() {
    if (IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

TMainForm* TMainForm::FromHandle(HWND window) {
    if (GetClassWord(window, GCW_ATOM) != WindowClass()) {
        return nullptr;
    }
    return reinterpret_cast<TMainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

const MainFormView* MainFormView::FromHandle(HWND window) {
    return TMainForm::FromHandle(window);
}

RECT TMainForm::ScaledRect(const form::ControlRow& row) const {
    return RECT{Scaled(row.left), Scaled(row.top), Scaled(row.left + row.width), Scaled(row.top + row.height)};
}

// Child windows are created in tab order, which is the order Tab walks them in; Layout places them.
void TMainForm::CreateFields() {
    controls_.reserve(form::ControlTable().size());
    for (const form::ControlRow& row : form::ControlTable()) {
        controls_.push_back({&row});
    }
    for (const std::size_t i : form::TabOrder()) {
        Control* edit = &controls_[i];
        const form::ControlRow& row = *edit->row;
        const DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (row.readOnly ? ES_READONLY : WS_TABSTOP);
        edit->window = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", win::WideFromUtf8(row.text).c_str(), style, 0, 0,
                                       0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.tabOrder + 1)),
                                       GetModuleHandleW(nullptr), nullptr);
        SendMessageW(edit->window, EM_LIMITTEXT, 0, 0);  // no length limit
        win::NameFieldForAssistiveTechnology(edit->window, row.accessibleName);
    }
}

// Every control's place and font for the window's DPI: the description's pixels scaled, the labels
// sized to their captions once the fields are placed. The fields take their new fonts before the
// old ones are deleted.
void TMainForm::Layout() {
    const auto previousFonts = std::move(fonts_);
    fonts_.clear();
    for (Control& control : controls_) {
        const form::ControlRow& row = *control.row;
        control.bounds = ScaledRect(row);
        if (row.kind == form::ControlKind::SpeedButton) {
            control.font = FontOf(row.typeface, Scaled(row.pixelHeight), row.greekCharset);
            calcBtn_.SetBounds(control.bounds);
        } else if (control.window != nullptr) {
            control.font = FontOf(form::Typeface::Window, Scaled(form::kWindowFontHeight), false);
            SetWindowPos(control.window, nullptr, control.bounds.left, control.bounds.top,
                         control.bounds.right - control.bounds.left, control.bounds.bottom - control.bounds.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(control.font), TRUE);
        }
    }
    const HDC dc = GetDC(window_);
    for (Control& control : controls_) {
        if (control.row->kind == form::ControlKind::Label) {
            LayoutLabel(control, dc);
        }
    }
    ReleaseDC(window_, dc);
    glyph_.reset(static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), DELTAQ_CALC_GLYPH, IMAGE_BITMAP,
                                                 Scaled(kGlyphSize) * form::kGlyphImages, Scaled(kGlyphSize),
                                                 LR_DEFAULTCOLOR)));
}

// A label sizes itself to its caption, measured in its font at the window's DPI, from its scaled
// top-left corner. Text does not widen exactly as its font grows: where the caption would run past
// the window's edge or under a field on its line, its font is made just small enough to fit.
void TMainForm::LayoutLabel(Control& label, HDC dc) {
    const form::ControlRow& row = *label.row;
    int room = Scaled(form::kClientWidth);
    for (const Control& field : controls_) {
        const bool onItsLine = field.bounds.top < label.bounds.bottom && label.bounds.top < field.bounds.bottom;
        if (field.window != nullptr && onItsLine && field.bounds.left >= label.bounds.left) {
            room = std::min<int>(room, field.bounds.left);
        }
    }
    const std::wstring caption = win::WideFromUtf8(row.text);
    const std::wstring ink = caption.substr(0, caption.find_last_not_of(L' ') + 1);  // trailing spaces show nothing
    for (int pixelHeight = Scaled(row.pixelHeight);; --pixelHeight) {
        label.font = FontOf(row.typeface, pixelHeight, row.greekCharset);
        if (label.bounds.left + CaptionExtent(dc, label.font, ink).cx <= room || pixelHeight == 1) {
            break;
        }
    }
    const SIZE extent = CaptionExtent(dc, label.font, caption);
    label.bounds.right = label.bounds.left + extent.cx;
    label.bounds.bottom = label.bounds.top + extent.cy;
}

HFONT TMainForm::FontOf(form::Typeface typeface, int pixelHeight, bool greekCharset) {
    win::Font& font = fonts_[{typeface, pixelHeight, greekCharset}];
    if (!font) {
        font = NewFont(typeface, pixelHeight, greekCharset);
    }
    return font.get();
}

// The frame around the scaled client area, at the designed place in physical pixels, moved only as
// far as it takes to lie inside the work area of its monitor.
void TMainForm::PlaceWindow() {
    RECT frame = Rect(0, 0, Scaled(form::kClientWidth), Scaled(form::kClientHeight));
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, static_cast<UINT>(dpi_));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const RECT designed = Rect(form::kLeft, form::kTop, width, height);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&designed, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int left = std::max<int>(work.left, std::min<int>(designed.left, work.right - width));
    const int top = std::max<int>(work.top, std::min<int>(designed.top, work.bottom - height));
    SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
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
    const std::vector<std::size_t> order = form::TabOrder();
    const auto first = std::ranges::find_if(order, [this](std::size_t i) { return !controls_[i].row->readOnly; });
    const HWND field = controls_[*first].window;
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
}

void TMainForm::CalcBtnClick() {
    WindowFieldAccess fields([this](std::string_view name) { return FieldWindow(name); });
    calc::CalcBtnClick(fields);
}

LRESULT CALLBACK TMainForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* created = static_cast<TMainForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* form = reinterpret_cast<TMainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // No error may cross the system's code: whatever escapes a handler goes to the fault report.
    try {
        return form->Dispatch(message, wParam, lParam);
    } catch (...) {
        Application.HandleException(std::current_exception());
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
        case WM_DPICHANGED:
            OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_GETOBJECT:
            // OBJID_CLIENT is negative; lParam carries it as a 32-bit value.
            if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
                return win::FormAccessibleResult(hwnd, wParam);
            }
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case kPressCalcBtnMessage:
            OnPressCalcBtn();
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
                calcBtn_.Paint(dc, win::WideFromUtf8(control.row->text).c_str(), control.font, glyph_.get(),
                               Scaled(kGlyphSpacing));
                break;
            case form::ControlKind::Edit:
            case form::ControlKind::MaskEdit:
                break;  // child windows paint themselves
        }
    }
    EndPaint(window, &paint);
}

// Opaque: the label fills its rectangle with the window colour, then draws its caption from the top left.
void TMainForm::PaintLabel(HDC dc, const Control& control) const {
    FillRect(dc, &control.bounds, GetSysColorBrush(COLOR_BTNFACE));
    const win::Selection font(dc, control.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::wstring caption = win::WideFromUtf8(control.row->text);
    TextOutW(dc, control.bounds.left, control.bounds.top, caption.c_str(), static_cast<int>(caption.size()));
}

// Lines only, as form/ describes them, each one pixel wide at any scale.
void TMainForm::PaintBevel(HDC dc, const Control& control) const {
    const RECT& r = control.bounds;
    for (const form::BevelLine& line : form::BevelLines(control.row->shape, control.row->style)) {
        const form::PixelRect at = form::LineRect(line.at, r.right - r.left, r.bottom - r.top);
        const RECT rect = Rect(r.left + at.left, r.top + at.top, at.width, at.height);
        FillRect(dc, &rect, GetSysColorBrush(SystemColour(line.colour)));
    }
}

void TMainForm::OnLButtonDown(HWND window, BOOL, int x, int y, UINT) {
    calcBtn_.MouseDown(window, POINT{x, y});
}

// The button pressed otherwise than by the mouse: the press and release of a click at its centre,
// and like a click nothing while a message box holds the window.
void TMainForm::OnPressCalcBtn() {
    if (!IsWindowEnabled(window_)) {
        return;
    }
    const RECT& bounds = calcBtn_.Bounds();
    const LPARAM centre = MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    SendMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(window_, WM_LBUTTONUP, 0, centre);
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
    calc::RefreshDecimalSeparator();
}

// Read-only edit fields keep the normal field background, like the input fields.
HBRUSH TMainForm::OnCtlColorStatic(HWND, HDC dc, HWND, int) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(COLOR_WINDOW);
}

// Moved to a monitor of another scale: the suggested frame, and every control and font laid out anew.
void TMainForm::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = static_cast<int>(dpi);
    Layout();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}
