#include "win/application.h"

#include "calc/cp1251.h"
#include "calc/errors.h"
#include "calc/fault_report.h"
#include "win/wide_text.h"

TApplication Application;

int TApplication::MessageBox(std::wstring_view text, std::wstring_view caption, UINT flags) {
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
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const calc::EAbort&) {
        return;
    } catch (const calc::Exception& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {  // nothing may cross the system's code, whatever was thrown
    }
    const std::wstring text = win::WideFromUtf8(calc::Cp1251ToUtf8(calc::FaultReportText(message)));
    MessageBox(text, Title, MB_OK | MB_ICONSTOP);
}

int TApplication::Run(HWND mainWindow) {
    MSG message{};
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
