// The start-up baseline under Wine: a bare Win32 program with one 505 x 321 window holding as many
// controls of each kind as the main window (34 labels, 7 frames, 14 edit fields, 1 push button) as
// the system's own controls, with no fonts, images or settings of its own.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Child(HWND parent, const wchar_t* type, const wchar_t* text, DWORD style, int left, int top, int width,
           int height) {
    CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, left, top, width, height, parent, nullptr,
                    GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"bare";
    RegisterClassW(&windowClass);
    RECT frame{0, 0, 505, 321};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND window = CreateWindowW(L"bare", L"bare", WS_OVERLAPPEDWINDOW, 200, 108, frame.right - frame.left,
                                      frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    for (int i = 0; i < 7; ++i) {
        Child(window, L"STATIC", L"", SS_ETCHEDFRAME, 8 + 70 * i, 8, 64, 300);
    }
    for (int i = 0; i < 34; ++i) {
        Child(window, L"STATIC", L"Label", 0, 10 + 120 * (i % 4), 12 + 30 * (i / 4), 56, 16);
    }
    for (int i = 0; i < 14; ++i) {
        Child(window, L"EDIT", L"0", WS_BORDER | ES_AUTOHSCROLL, 70 + 120 * (i % 4), 12 + 30 * (i / 4), 50, 21);
    }
    Child(window, L"BUTTON", L"Calculate", BS_PUSHBUTTON, 400, 280, 90, 25);
    ShowWindow(window, showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
