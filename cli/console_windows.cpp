#include "cli/console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <string_view>

#include "calc/utf16.h"
#include "cli/finish_output.h"

namespace cli {
namespace {

// A wchar_t is a UTF-16 unit on Windows, so the units copy across one for one.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::string Utf8Of(std::wstring_view wide) {
    return calc::Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

std::wstring WideOf(std::string_view utf8) {
    const std::u16string utf16 = calc::Utf16FromUtf8(utf8);
    return {utf16.begin(), utf16.end()};
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A file that Windows deletes when it is closed, to hold what a console is to receive or what waits
// to be written.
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
    const std::wstring wide = WideOf(text);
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
    return _wfopen(WideOf(path).c_str(), L"wb");
}

std::FILE* OpenForReading(const std::string& path) {
    return _wfopen(WideOf(path).c_str(), L"rb");
}

int FollowLinks(const std::string& path, std::string& target) {
    target = path;
    return 0;
}

FileKind KindOf(const std::string& path) {
    const HANDLE handle = CreateFileW(WideOf(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_FILE_NOT_FOUND ? FileKind::Absent : FileKind::Other;
    }
    // A device such as NUL or CON is no file on a disk, and a link or a junction is a reparse point.
    BY_HANDLE_FILE_INFORMATION information;
    const bool regular = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) &&
                         (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    CloseHandle(handle);
    return regular ? FileKind::Regular : FileKind::Other;
}

int WriteAccessError(const std::string& path) {
    // The C library's access looks at the read-only attribute, which a rename over the file ignores.
    constexpr int kWrite = 2;
    return _waccess(WideOf(path).c_str(), kWrite) == 0 ? 0 : errno;
}

std::size_t NameStart(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

std::FILE* CreateForWriting(const std::string& path) {
    const int descriptor = _wopen(WideOf(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                  _S_IREAD | _S_IWRITE);
    if (descriptor == -1) {
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr) {
        const int error = errno;
        _close(descriptor);
        errno = error;
    }
    return file;
}

int TakeOwnerAndModeOf(std::FILE*, const std::string&) {
    return 0;
}

int SaveAndClose(std::FILE* file) {
    const int error = std::fflush(file) == 0 && _commit(_fileno(file)) == 0 ? 0 : errno;
    return std::fclose(file) == 0 || error != 0 ? error : errno;
}

int MoveOver(const std::string& from, const std::string& to) {
    if (MoveFileExW(WideOf(from).c_str(), WideOf(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    // The C library's errno for the same reasons, so that the message reads as the other failures do.
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        default:
            return EIO;
    }
}

void RemoveFile(const std::string& path) {
    _wremove(WideOf(path).c_str());
}

std::FILE* OpenForRewriting(const std::string& path) {
    return _wfopen(WideOf(path).c_str(), L"r+b");
}

// Extending a file with _chsize_s writes its zeros, which takes their space on the disk.
int Reserve(std::FILE* file, long long size) {
    return Resize(file, size);
}

int Resize(std::FILE* file, long long size) {
    return _chsize_s(_fileno(file), size);
}

RemovedIfInterrupted::RemovedIfInterrupted(const std::string&) {}

RemovedIfInterrupted::~RemovedIfInterrupted() = default;

Uninterrupted::Uninterrupted() = default;

Uninterrupted::~Uninterrupted() = default;

std::optional<long long> RegularFilePosition(int descriptor) {
    struct _stati64 status;
    const long long position = _fstati64(descriptor, &status) == 0 && (status.st_mode & _S_IFREG) != 0
                                   ? _lseeki64(descriptor, 0, SEEK_CUR)
                                   : -1;
    return position < 0 ? std::nullopt : std::optional<long long>(position);
}

std::size_t ReadAt(int descriptor, long long offset, char* into, std::size_t most) {
    const long long position = _lseeki64(descriptor, 0, SEEK_CUR);
    if (position < 0 || _lseeki64(descriptor, offset, SEEK_SET) < 0) {
        return 0;
    }
    const int count = _read(descriptor, into, static_cast<unsigned>(std::min<std::size_t>(most, INT_MAX)));
    _lseeki64(descriptor, position, SEEK_SET);
    return count < 0 ? 0 : static_cast<std::size_t>(count);
}

std::FILE* UnnamedTemporaryFile() {
    return CaptureFile();
}

bool WritesToRegularFile(std::FILE* stream) {
    return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)))) == FILE_TYPE_DISK;
}

StandardStreams::StandardStreams()
    : out_(StreamFor(STD_OUTPUT_HANDLE, stdout)), err_(StreamFor(STD_ERROR_HANDLE, stderr)) {
    // A batch is read as its bytes, as on Linux: no "\r\n" folded, no Ctrl-Z taken for the end.
    _setmode(_fileno(stdin), _O_BINARY);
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
