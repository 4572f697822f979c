/*
 * Runs a real main window on the test's thread, drives it with messages and stands in for the user
 * at its message boxes. SetUp installs a hook before it creates the form; WatchBoxes notes a new
 * dialog and starts a timer, and ReadAndCloseBox records the box in `boxes` and closes it. The
 * callbacks receive no fixture pointer, so they share static state, which holds one pending box at
 * a time.
 */
#include "main_form_fixture.h"

#include <objbase.h>

#include "calc/decimal_separator.h"
#include "calc/tests/command_cases.h"
#include "form/main_window.h"
#include "win/application.h"
#include "win/wide_text.h"

std::vector<ShownBox> MainFormTest::boxes;

namespace {

std::wstring WindowText(HWND window) {
    // One character more than the length leaves room for the terminator; the resize then cuts the
    // text to what was really copied, 0 for an empty window.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

HWND mainWindowOfTest = nullptr;
HWND shownBox = nullptr;

}  // namespace

void MainFormTest::SetUp() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // as the program's window thread
    calc::SetLocaleDecimalSeparator(',');
    Application.Title = win::WideFromUtf8(form::kCaption);  // as the program body sets it
    boxes.clear();
    hook_ = SetWindowsHookExW(WH_CBT, &WatchBoxes, nullptr, GetCurrentThreadId());
    form = std::make_unique<TMainForm>();
    mainWindowOfTest = form->Handle();
    form->Show(SW_SHOWNORMAL);
    Pump();
}

void MainFormTest::TearDown() {
    // The form goes first, while the hook and COM are still in place for its destruction.
    form.reset();
    mainWindowOfTest = nullptr;
    UnhookWindowsHookEx(hook_);
    Pump();
    CoUninitialize();
}

// A box is read once its modal loop runs, from a timer: at its creation it holds nothing yet.
LRESULT CALLBACK MainFormTest::WatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
    // "#32770" is the system's window class for dialogs, message boxes included.
    if (code == HCBT_CREATEWND && ClassOf(reinterpret_cast<HWND>(wParam)) == L"#32770") {
        shownBox = reinterpret_cast<HWND>(wParam);
        SetTimer(nullptr, 0, 20, &ReadAndCloseBox);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK MainFormTest::ReadAndCloseBox(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer repeats until it is killed, so this one is stopped before anything else.
    KillTimer(nullptr, timer);
    const HWND window = shownBox;
    if (window == nullptr || !IsWindow(window)) {
        return;
    }
    shownBox = nullptr;
    // The main window's enabled state must be read while the box is open, since closing it enables
    // the window again.
    ShownBox box{L"", WindowText(window), false, 0, IsWindowEnabled(mainWindowOfTest) != 0};
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) {
            continue;  // a box may hold every button it can show, hiding those it does not
        }
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (ClassOf(child) == L"Button") {
            ++box.buttons;
        } else if (ClassOf(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
            // LoadIconW returns a shared handle for a system icon, so comparing handles is enough.
            box.stopIcon = SendMessageW(child, STM_GETICON, 0, 0) == reinterpret_cast<LRESULT>(LoadIconW(nullptr, IDI_HAND));
        } else if (ClassOf(child) == L"Static") {
            box.text = WindowText(child);
        }
    }
    boxes.push_back(box);
    // Posted, so that the box closes only after this callback has returned.
    PostMessageW(window, WM_COMMAND, IDOK, 0);
}

HWND MainFormTest::Edit(const char* name) const {
    return form->FieldWindow(name);
}

std::wstring MainFormTest::TextOf(const char* name) const {
    return WindowText(Edit(name));
}

void MainFormTest::SetText(const char* name, const wchar_t* text) const {
    SendMessageW(Edit(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void MainFormTest::Enter(const calc::test::CommandCase& c) const {
    for (const auto& [name, text] : c.Typed()) {
        SetText(name.c_str(), win::WideFromUtf8(text).c_str());
    }
}

void MainFormTest::EnterChangedComposition() const {
    static const calc::test::CommandCase workedExample = calc::test::CommandCaseNamed("WorkedExample");
    Enter(workedExample);
}

POINT MainFormTest::ButtonCentre() const {
    const RECT& r = form->CalcBtn().Bounds();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void MainFormTest::Press(POINT at) const {
    // Sent, not posted: the window has handled the press when this returns.
    SendMessageW(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
}

void MainFormTest::Move(POINT to) const {
    SendMessageW(form->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
}

void MainFormTest::Release(POINT at) const {
    SendMessageW(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

void MainFormTest::Click() const {
    Press(ButtonCentre());
    Release(ButtonCentre());
}

void MainFormTest::Pump() {
    MSG message;
    // Ends as soon as the queue is empty, without waiting for later messages.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
