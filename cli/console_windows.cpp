#include "cli/console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <memory>

#include "cli/finish_output.h"

namespace cli {
namespace {

std::string Utf8Of(const wchar_t* wide) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    text.pop_back();  // the terminating null
    return text;
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A file that Windows deletes when it is closed, to hold what a console is to receive.
std::FILE* CaptureFile() {
    wchar_t directory[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, directory) == 0 || GetTempFileNameW(directory, L"dq", 0, path) == 0) {
        return nullptr;
    }
    const HANDLE handle = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    std::FILE* file = descriptor == -1 ? nullptr : _fdopen(descriptor, "w+b");
    if (file == nullptr) {
        CloseHandle(handle);
    }
    return file;
}

// The stream a run writes to for one standard handle: the C stream itself, switched to binary so
// that "\n" stays one byte, or for a console a capture file handed to the console at the end.
std::FILE* StreamFor(DWORD standardHandle, std::FILE* cStream) {
    if (IsConsole(GetStdHandle(standardHandle))) {
        if (std::FILE* capture = CaptureFile()) {
            return capture;
        }
    }
    _setmode(_fileno(cStream), _O_BINARY);
    return cStream;
}

void WriteToConsole(std::FILE* capture, DWORD standardHandle) {
    std::fflush(capture);
    std::rewind(capture);
    std::string text;
    char chunk[4096];
    for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, capture)) > 0;) {
        text.append(chunk, read);
    }
    std::fclose(capture);
    if (text.empty()) {
        return;
    }
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    DWORD written = 0;
    WriteConsoleW(GetStdHandle(standardHandle), wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

}  // namespace

std::vector<std::string> ArgumentsAsUtf8(int, char**) {
    int count = 0;
    const std::unique_ptr<wchar_t*, decltype(&LocalFree)> wide(CommandLineToArgvW(GetCommandLineW(), &count),
                                                              &LocalFree);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) {
        arguments.push_back(Utf8Of(wide.get()[i]));
    }
    return arguments;
}

std::FILE* OpenForWriting(const std::string& path) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
    return _wfopen(wide.c_str(), L"wb");
}

StandardStreams::StandardStreams()
    : out_(StreamFor(STD_OUTPUT_HANDLE, stdout)), err_(StreamFor(STD_ERROR_HANDLE, stderr)) {
    static char buffer[1 << 16];
    if (out_ == stdout) {
        std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    }
}

int StandardStreams::Finish(int status) {
    if (out_ != stdout) {
        WriteToConsole(out_, STD_OUTPUT_HANDLE);
        return status;
    }
    return FinishOutput(out_, err_, status);
}

StandardStreams::~StandardStreams() {
    if (err_ == stderr) {
        std::fflush(stderr);
    } else {
        WriteToConsole(err_, STD_ERROR_HANDLE);
    }
}

}  // namespace cli
