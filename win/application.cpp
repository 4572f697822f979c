/*
 * Pumps the thread's messages until the main window is destroyed, and turns an exception handed to
 * it into a message box. Run passes each message to ProcessMessage, which offers it to dialog
 * navigation before ordinary dispatch. HandleException reports through MessageBox, which returns
 * only after the box is closed.
 */
#include "win/application.h"

#include <optional>
#include <string>
#include <utility>

#include "calc/fault_report.h"
#include "win/wide_text.h"

TApplication Application;

int TApplication::MessageBox(std::wstring_view text, std::wstring_view caption, UINT flags) {
    // Read before the box opens, because the box takes the activation itself.
    const HWND active = GetActiveWindow();
    // Without an owner and with MB_TASKMODAL, Windows disables every top-level window of the thread
    // for the time the box is shown and enables them again afterwards.
    const int pressed = ::MessageBoxW(nullptr, std::wstring(text).c_str(), std::wstring(caption).c_str(),
                                    flags | MB_TASKMODAL);
    if (active != nullptr && IsWindow(active)) {
        SetActiveWindow(active);
    }
    return pressed;
}

void TApplication::HandleException(std::exception_ptr error) {
    if (GetCapture() != nullptr) {
        ReleaseCapture();
    }
    if (const std::optional<std::string> text = calc::FaultReportOf(std::move(error))) {
        MessageBox(win::WideFromUtf8(*text), Title, MB_OK | MB_ICONSTOP);
    }
}

int TApplication::Run(HWND mainWindow) {
    MSG message{};
    // The window is tested before each wait, since GetMessageW could block after its destruction;
    // WM_QUIT (0) and a failure (-1) also end the loop.
    while (IsWindow(mainWindow) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        ProcessMessage(mainWindow, message);
    }
    return 0;
}

void TApplication::ProcessMessage(HWND mainWindow, MSG& message) {
    const bool modifiedTab = message.message == WM_KEYDOWN && message.wParam == VK_TAB &&
                             (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0);
    if (modifiedTab || !IsDialogMessageW(mainWindow, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
