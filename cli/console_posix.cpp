#include "cli/console.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/finish_output.h"

namespace cli {

std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::FILE* OpenForWriting(const std::string& path) {
    return std::fopen(path.c_str(), "wb");
}

bool IsRegularFileOrAbsent(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 ? S_ISREG(status.st_mode) : errno == ENOENT;
}

std::FILE* CreateForWriting(const std::string& path) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor == -1) {
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        const int error = errno;
        close(descriptor);
        errno = error;
    }
    return file;
}

int SaveAndClose(std::FILE* file) {
    const int error = std::fflush(file) == 0 && fsync(fileno(file)) == 0 ? 0 : errno;
    return std::fclose(file) == 0 || error != 0 ? error : errno;
}

int MoveOver(const std::string& from, const std::string& to) {
    struct stat target;
    if (stat(to.c_str(), &target) == 0) {
        if (access(to.c_str(), W_OK) != 0) {
            return errno;
        }
        chmod(from.c_str(), target.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void RemoveFile(const std::string& path) {
    std::remove(path.c_str());
}

bool WritesToRegularFile(std::FILE* stream) {
    struct stat status;
    return fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
}

StandardStreams::StandardStreams() : out_(stdout), err_(stderr) {
    // A reader that went away is reported as a failed write, not by the signal's silent death.
    std::signal(SIGPIPE, SIG_IGN);
    static char buffer[1 << 16];
    if (isatty(STDOUT_FILENO) == 0) {
        std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    }
}

int StandardStreams::Finish(int status) {
    return FinishOutput(out_, err_, status);
}

StandardStreams::~StandardStreams() {
    std::fflush(err_);
}

}  // namespace cli
