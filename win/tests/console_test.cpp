// deltaq.exe on a real console: run attached to a console of the test's own, what it wrote read back
// from the console's screen buffer, as a user at the console sees it.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct ConsoleRun {
    DWORD exitCode = 1;
    std::vector<std::wstring> lines;  // the screen's rows from the top, without their trailing spaces
};

// Runs deltaq.exe with `arguments` on a new console, its standard output and error the console's.
ConsoleRun RunOnConsole(const std::wstring& arguments) {
    ConsoleRun run;
    // The test's own standard handles lead to the test runner; the console is the child's alone.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    FreeConsole();
    EXPECT_TRUE(AllocConsole());
    SetStdHandle(STD_OUTPUT_HANDLE, output);
    SetStdHandle(STD_ERROR_HANDLE, error);

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherited, OPEN_EXISTING, 0, nullptr);
    const HANDLE keyboard = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = keyboard;
    startup.hStdOutput = screen;
    startup.hStdError = screen;
    std::wstring program = DELTAQ_EXE;
    for (wchar_t& c : program) {
        c = c == L'/' ? L'\\' : c;
    }
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, 30000);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
    }

    CONSOLE_SCREEN_BUFFER_INFO buffer{};
    GetConsoleScreenBufferInfo(screen, &buffer);
    for (SHORT row = 0; row <= buffer.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(buffer.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &read);
        line.erase(line.find_last_not_of(L' ') + 1);
        run.lines.push_back(line);
    }
    CloseHandle(keyboard);
    CloseHandle(screen);
    FreeConsole();
    return run;
}

// Cyrillic, Greek and the degree sign on the screen as written, each line of its own, from either stream.
TEST(DeltaqOnAConsole, WritesItsTextsAsTheyAre) {
    struct Row {
        const wchar_t* arguments;
        DWORD exitCode;
        std::vector<std::wstring> lines;
    };
    const Row rows[] = {
        {L"--sep , NewN2Edit=1,5 NewCO2Edit=2 NewRoEdit=0,72", 0,
         {L"ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.", L""}},
        {L"--sep ,", 1, {L"Введите данные для расчета!", L""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "deltaq " << row.arguments);
        const ConsoleRun run = RunOnConsole(row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_EQ(run.lines, row.lines);
    }
}

}  // namespace
