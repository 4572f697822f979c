/*
 * Implements the console and file functions with POSIX calls. Most of the file functions are thin
 * wrappers that turn a failed call into its errno, and they are meant to be combined by a caller
 * that replaces or rewrites a file. The two signal guards keep what they must restore in
 * file-level variables, because a signal handler can reach nothing else, so one guard of a kind
 * may live at a time. StandardStreams sets up the signals and buffering of a run, and its Finish
 * passes the result to FinishOutput.
 */
#include "cli/console.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/finish_output.h"

namespace cli {

std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv) {
    // With argc 0, argv + 1 would lie past argv + argc, so that case is kept away from the range
    // constructor.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::FILE* OpenForWriting(const std::string& path) {
    return std::fopen(path.c_str(), "wb");
}

std::FILE* OpenForReading(const std::string& path) {
    return std::fopen(path.c_str(), "rb");
}

int FollowLinks(const std::string& path, std::string& target) {
    target = path;
    constexpr int kMostLinks = 40;  // as many as Linux follows in one path
    for (int followed = 0; followed < kMostLinks; ++followed) {
        struct stat status;
        // A target that does not exist also ends the search with success: the path may name a file
        // still to be created.
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return 0;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(target.c_str(), link.data(), link.size());
        if (length < 0) {
            return errno;
        }
        // readlink writes no terminator and returns the length, so the buffer is cut to it. For a
        // link at "a/b" holding "c", the next target is "a/" + "c".
        link.resize(static_cast<std::size_t>(length));
        // A relative link is read from the folder the link is in.
        target = link.starts_with('/') ? link : target.substr(0, NameStart(target)) + link;
    }
    return ELOOP;
}

FileKind KindOf(const std::string& path) {
    struct stat status;
    // stat follows links, so a link is judged by what it leads to, and one that leads nowhere
    // reads as Absent.
    if (stat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? FileKind::Absent : FileKind::Other;
    }
    return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
}

int WriteAccessError(const std::string& path) {
    // AT_EACCESS asks for the effective user and group, the ones that opening the file would be
    // judged by.
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

std::size_t NameStart(const std::string& path) {
    const std::size_t separator = path.rfind('/');
    // "a/b" gives 2, and a bare name gives 0.
    return separator == std::string::npos ? 0 : separator + 1;
}

std::FILE* CreateForWriting(const std::string& path) {
    // O_EXCL makes the check for an existing name and the creation one step, so no other process
    // can get in between. The umask narrows 0666.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor == -1) {
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        // close may set errno itself, so the reason fdopen failed is kept across it.
        const int error = errno;
        close(descriptor);
        errno = error;
    }
    return file;
}

int TakeOwnerAndModeOf(std::FILE* file, const std::string& model) {
    struct stat wanted;
    struct stat own;
    if (stat(model.c_str(), &wanted) != 0 || fstat(fileno(file), &own) != 0) {
        return errno;
    }
    if ((wanted.st_uid != own.st_uid || wanted.st_gid != own.st_gid) &&
        fchown(fileno(file), wanted.st_uid, wanted.st_gid) != 0) {
        return errno;
    }
    // After the owner, whose change clears the set-user-ID and set-group-ID bits.
    return fchmod(fileno(file), wanted.st_mode & 07777) == 0 ? 0 : errno;
}

int SaveAndClose(std::FILE* file) {
    // fflush must come first: fsync sees only what has left the stream's own buffer.
    const int error = std::fflush(file) == 0 && fsync(fileno(file)) == 0 ? 0 : errno;
    // fclose runs whatever happened before, and the first error wins; its own errno counts only
    // when the earlier steps succeeded.
    return std::fclose(file) == 0 || error != 0 ? error : errno;
}

int MoveOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void RemoveFile(const std::string& path) {
    std::remove(path.c_str());
}

std::FILE* OpenForRewriting(const std::string& path) {
    return std::fopen(path.c_str(), "r+be");
}

int Reserve(std::FILE* file, long long size) {
    // posix_fallocate returns the error number itself and does not set errno, so its result is
    // passed on as it is.
    return posix_fallocate(fileno(file), 0, static_cast<off_t>(size));
}

int Resize(std::FILE* file, long long size) {
    return ftruncate(fileno(file), static_cast<off_t>(size)) == 0 ? 0 : errno;
}

namespace {

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGTERM};

// What the signals did before a save took them over, to be given back when it ends.
struct sigaction endingActionsBefore[std::size(kEndingSignals)];
// The signal mask from before Uninterrupted, shared by its constructor and destructor.
sigset_t maskBefore;

// The file that an ending signal removes, named before the handler can run: the handler only reads it.
std::string removedOnSignal;

// Only calls allowed in a signal handler are made here. The signal stays blocked while its handler
// runs, so the raised one takes effect on return, now with the default action, and the parent
// process sees a run ended by that signal.
extern "C" void RemoveAndEnd(int signal) {
    unlink(removedOnSignal.c_str());
    std::signal(signal, SIG_DFL);
    raise(signal);
}

sigset_t EndingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kEndingSignals) {
        sigaddset(&signals, signal);
    }
    return signals;
}

}  // namespace

RemovedIfInterrupted::RemovedIfInterrupted(const std::string& path) {
    removedOnSignal = path;
    struct sigaction remove {};
    remove.sa_handler = RemoveAndEnd;
    // The other ending signals wait while the handler runs, so it cannot be entered twice.
    remove.sa_mask = EndingSignals();
    for (std::size_t k = 0; k < std::size(kEndingSignals); ++k) {
        // The old action is saved for ignored signals too, so that the destructor can restore all
        // of them without asking which were replaced.
        sigaction(kEndingSignals[k], nullptr, &endingActionsBefore[k]);
        // A signal ignored, as by nohup, stays ignored.
        if (endingActionsBefore[k].sa_handler != SIG_IGN) {
            sigaction(kEndingSignals[k], &remove, nullptr);
        }
    }
}

RemovedIfInterrupted::~RemovedIfInterrupted() {
    for (std::size_t k = 0; k < std::size(kEndingSignals); ++k) {
        sigaction(kEndingSignals[k], &endingActionsBefore[k], nullptr);
    }
}

Uninterrupted::Uninterrupted() {
    const sigset_t ending = EndingSignals();
    // A signal that arrives meanwhile stays pending and is delivered once the destructor puts the
    // old mask back. Restoring the mask, rather than unblocking, keeps blocked what was blocked
    // before.
    sigprocmask(SIG_BLOCK, &ending, &maskBefore);
}

Uninterrupted::~Uninterrupted() {
    sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
}

std::optional<long long> RegularFilePosition(int descriptor) {
    struct stat status;
    // A failed fstat, another kind of file and a failed lseek all end as a negative position, so
    // one test covers them.
    const off_t position = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
                               ? lseek(descriptor, 0, SEEK_CUR)
                               : off_t{-1};
    return position < 0 ? std::nullopt : std::optional<long long>(position);
}

std::size_t ReadAt(int descriptor, long long offset, char* into, std::size_t most) {
    ssize_t count = 0;
    // A read interrupted by a signal before it got any bytes is simply tried again.
    do {
        count = pread(descriptor, into, most, static_cast<off_t>(offset));
    } while (count < 0 && errno == EINTR);
    return count < 0 ? 0 : static_cast<std::size_t>(count);
}

std::FILE* UnnamedTemporaryFile() {
    return std::tmpfile();
}

bool WritesToRegularFile(std::FILE* stream) {
    struct stat status;
    return fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
}

StandardStreams::StandardStreams() : out_(stdout), err_(stderr) {
    // A reader that went away, or a file grown to the size limit, is reported as a failed write,
    // not by the signal's silent death.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // Static because stdout goes on using the buffer after this constructor returns, up to the
    // flush at the program's exit.
    static char buffer[1 << 16];
    if (isatty(STDOUT_FILENO) == 0) {
        std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    }
}

int StandardStreams::Finish(int status) {
    return FinishOutput(out_, err_, status);
}

StandardStreams::~StandardStreams() {
    // Standard output is left to Finish, which can still turn a failed write into an exit status;
    // a destructor could not.
    std::fflush(err_);
}

}  // namespace cli
