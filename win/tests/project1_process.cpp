/*
 * Starts the program as a child process, finds its main window by class name and process id, and
 * later asks that window to close; the destructor ends a process that is still running.
 */
#include "project1_process.h"

#include <cstdio>

namespace {

HWND WaitForMainWindow(DWORD processId) {
    // 300 tries with pauses of 100 ms make about 30 s. The owner check skips windows of the same
    // class that belong to other processes.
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

Project1Process::Project1Process(std::wstring program) {
    for (wchar_t& c : program) {
        c = c == L'/' ? L'\\' : c;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process_)) {
        std::fprintf(stderr, "CreateProcessW failed: %lu\n", GetLastError());
        // Started() tests the process handle, so clearing it keeps Close() and the destructor from
        // using one.
        process_ = {};
        return;
    }
    window_ = WaitForMainWindow(process_.dwProcessId);
}

Project1Process::~Project1Process() {
    if (Started()) {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 99);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

long Project1Process::Close() {
    if (!Started()) {
        return -1;
    }
    // Posted, not sent, so a busy program cannot hold up this call beyond the 30 s wait below.
    PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD exitCode = 1;
    GetExitCodeProcess(process_.hProcess, &exitCode);
    return static_cast<long>(exitCode);
}
