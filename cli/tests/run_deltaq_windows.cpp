#include "run_deltaq.h"

#include <windows.h>

#include <algorithm>
#include <optional>

namespace cli::test {
namespace {

// An inheritable temporary file, deleted when its last handle closes.
class TemporaryFile {
public:
    TemporaryFile() {
        wchar_t directory[MAX_PATH + 1];
        wchar_t path[MAX_PATH + 1];
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        if (GetTempPathW(MAX_PATH + 1, directory) != 0 && GetTempFileNameW(directory, L"dqt", 0, path) != 0) {
            handle_ = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                  nullptr);
        }
    }
    ~TemporaryFile() {
        if (Valid()) {
            CloseHandle(handle_);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return handle_; }

    void Write(const std::string& text) {
        DWORD written = 0;
        WriteFile(handle_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
    }

    std::string Contents() {
        SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
        std::string contents;
        char chunk[4096];
        DWORD read = 0;
        while (ReadFile(handle_, chunk, sizeof chunk, &read, nullptr) && read > 0) {
            contents.append(chunk, read);
        }
        return contents;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

std::wstring Wide(const std::string& utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

// One argument quoted so that CommandLineToArgvW gives it back unchanged: backslashes double only
// where they come before a quote.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

std::string LastError(const char* what) {
    return std::string(what) + ": error " + std::to_string(GetLastError());
}

// One run; nothing when the process could not start (Windows reports a failed start of a process
// that did get created, such as a library that did not load, as an NTSTATUS exit code).
std::optional<Finished> RunOnce(std::wstring& commandLine, const std::wstring& program, const std::string& input) {
    TemporaryFile in;
    TemporaryFile out;
    TemporaryFile err;
    if (!in.Valid() || !out.Valid() || !err.Valid()) {
        return Finished{"", LastError("CreateFileW"), -1};
    }
    in.Write(input);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.Handle();
    startup.hStdOutput = out.Handle();
    startup.hStdError = err.Handle();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        return std::nullopt;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode >= 0xC0000000) {
        return std::nullopt;
    }
    return Finished{out.Contents(), err.Contents(), static_cast<int>(exitCode)};
}

}  // namespace

bool OutputAvailable(Output output) {
    return output == Output::Captured;
}

Finished RunDeltaq(const std::vector<std::string>& arguments, const std::string& input, Output) {
    std::wstring program = Wide(DELTAQ_EXECUTABLE);
    std::replace(program.begin(), program.end(), L'/', L'\\');
    std::wstring commandLine = Quoted(program);
    for (const std::string& argument : arguments) {
        commandLine += L" " + Quoted(Wide(argument));
    }
    // Wine can rarely fail to start a process: that start, and only that, is tried once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (auto finished = RunOnce(commandLine, program, input)) {
            return *finished;
        }
    }
    return {"", LastError("starting deltaq.exe"), -1};
}

}  // namespace cli::test
