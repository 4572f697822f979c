// Starts Project1.exe, closes its window as the close box does, and requires exit code 0. A command
// given after the program runs while the window is shown, and its exit code is printed.
// project1_exit_test PROJECT1_EXE [COMMAND [ARGUMENTS...]]
#include <windows.h>

#include <cstdio>
#include <string>

#include "project1_process.h"

namespace {

// The exit code of a program run to its end, -1 when it could not be started. Only arguments with
// spaces are quoted: some programs, such as NSIS's, take certain options only unquoted.
long RunToEnd(int argc, wchar_t** argv) {
    std::wstring commandLine;
    for (int i = 0; i < argc; ++i) {
        const std::wstring argument = argv[i];
        commandLine += i > 0 ? L" " : L"";
        commandLine += argument.find(L' ') == std::wstring::npos ? argument : L"\"" + argument + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<long>(exitCode);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: project1_exit_test PROJECT1_EXE [COMMAND [ARGUMENTS...]]\n", stderr);
        return 2;
    }
    Project1Process project1(argv[1]);
    if (!project1.Started()) {
        return 1;
    }
    if (project1.Window() == nullptr) {
        std::fputs("Project1's window did not appear\n", stderr);
        return 1;
    }
    if (argc > 2) {
        std::printf("command exit code %ld\n", RunToEnd(argc - 2, argv + 2));
    }
    const long exitCode = project1.Close();
    if (exitCode == -1) {
        std::fputs("Project1 did not end after its window was closed\n", stderr);
        return 1;
    }
    std::printf("exit code %ld\n", exitCode);
    return exitCode == 0 ? 0 : 1;
}
