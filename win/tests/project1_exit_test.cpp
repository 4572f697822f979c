// Starts Project1.exe, closes its window as the close box does, and requires exit code 0.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

HWND WaitForMainWindow(DWORD processId) {
    for (int attempt = 0; attempt < 300; ++attempt) {
        for (HWND window = FindWindowW(L"TMainForm", nullptr); window != nullptr;
             window = FindWindowExW(nullptr, window, L"TMainForm", nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == processId && IsWindowVisible(window)) {
                return window;
            }
        }
        Sleep(100);
    }
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: project1_exit_test PROJECT1_EXE\n", stderr);
        return 2;
    }
    std::wstring program = argv[1];
    for (wchar_t& c : program) {
        c = c == L'/' ? L'\\' : c;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "CreateProcessW failed: %lu\n", GetLastError());
        return 1;
    }
    const HWND window = WaitForMainWindow(process.dwProcessId);
    if (window == nullptr) {
        std::fputs("Project1's window did not appear\n", stderr);
        TerminateProcess(process.hProcess, 99);
        return 1;
    }
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
        std::fputs("Project1 did not end after its window was closed\n", stderr);
        TerminateProcess(process.hProcess, 99);
        return 1;
    }
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    std::printf("exit code %lu\n", exitCode);
    return exitCode == 0 ? 0 : 1;
}
