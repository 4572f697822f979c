// Starts a program, prints the title of its first window shown and the texts of that window's
// visible controls, one a line in UTF-8, then closes the window as its close box does.
// window_texts PROGRAM [ARGUMENTS...]
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD processId;
    HWND window;
};

// EnumWindows stops at the first FALSE, so the first visible top-level window of the process is
// kept; with no match search.window stays null and the caller tries again.
BOOL CALLBACK TakeShownWindowOf(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window)) {
        search.window = window;
        return FALSE;
    }
    return TRUE;
}

void PrintText(HWND window) {
    // Text past 511 units is cut. A UTF-16 unit takes at most 3 bytes in UTF-8, so 511 * 3 + 1 =
    // 1534 bytes always fit in utf8.
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    char utf8[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    if (utf8[0] != '\0') {
        std::printf("%s\n", utf8);
    }
}

BOOL CALLBACK PrintVisibleControl(HWND control, LPARAM) {
    if (IsWindowVisible(control)) {
        PrintText(control);
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: window_texts PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    std::wstring commandLine;
    for (int i = 1; i < argc; ++i) {
        // The arguments a and b c give "a" "b c": the quotes keep spaces inside one argument, and
        // CreateProcessW, given no application name, takes the program from the first.
        commandLine += (i > 1 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "CreateProcessW failed: %lu\n", GetLastError());
        return 1;
    }
    Search search{process.dwProcessId, nullptr};
    // Up to 300 tries 100 ms apart give the program about 30 seconds to show a window.
    for (int attempt = 0; attempt < 300 && search.window == nullptr; ++attempt) {
        Sleep(100);
        EnumWindows(&TakeShownWindowOf, reinterpret_cast<LPARAM>(&search));
    }
    if (search.window == nullptr) {
        std::fputs("no window was shown\n", stderr);
        TerminateProcess(process.hProcess, 99);
        return 1;
    }
    Sleep(500);  // the window's controls are filled once it is shown
    PrintText(search.window);
    // Reaches nested controls too, as EnumChildWindows also walks the children of children.
    EnumChildWindows(search.window, &PrintVisibleControl, 0);
    std::fflush(stdout);
    // Posted, not sent, so a program that is slow to close cannot block this call; the wait below
    // sets the limit.
    PostMessageW(search.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
        std::fputs("the program did not end after its window was closed\n", stderr);
        TerminateProcess(process.hProcess, 99);
        return 1;
    }
    return 0;
}
