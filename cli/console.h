#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// deltaq's command line and standard streams. Arguments are UTF-8; output is UTF-8 text whose lines
// end in "\n" on every platform, so that the same case gives the same bytes on Linux and Windows.
namespace cli {

// The arguments after the program's name. On Windows they come from the wide command line, so that
// every character survives whatever the console's code page is.
std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv);

// Files named by UTF-8 paths; on Windows through the wide paths, so that any character of a name
// survives. A file is replaced through a new one beside it: CreateForWriting, TakeOwnerAndModeOf,
// SaveAndClose and MoveOver, or RemoveFile when a step fails. Functions that return an int return
// 0, or the errno of the failure.

// Opens the file for writing in binary, as std::fopen does.
std::FILE* OpenForWriting(const std::string& path);

// Opens the file for reading in binary, as std::fopen does.
std::FILE* OpenForReading(const std::string& path);

// Sets `target` to the path that the symbolic links at `path` lead to, followed as opening the path
// would follow them: to `path` itself where there is no link, and always on Windows. ELOOP for links
// that lead round in a circle.
int FollowLinks(const std::string& path, std::string& target);

// What a path names, as far as putting a file there goes.
enum class FileKind {
    Absent,   // nothing: a new file can be put there
    Regular,  // a file on a disk, which a new one can take the place of
    Other,    // a folder, a device, a pipe, a Windows link, or what cannot be looked at
};
FileKind KindOf(const std::string& path);

// Whether this run may write the file, as `echo > path` would find: EACCES for a file without write
// permission for its user, or with the read-only attribute on Windows.
int WriteAccessError(const std::string& path);

// Where the last component of the path starts, after the last separator.
std::size_t NameStart(const std::string& path);

// Creates the file for writing in binary with the permissions std::fopen gives a new file, only when
// no file or link has that name yet: otherwise nullptr with errno EEXIST.
std::FILE* CreateForWriting(const std::string& path);

// Gives `file` the owner, group and mode of the file at `model`, so that the file that takes its
// place is the same users' as before: EPERM for an owner only the superuser may give. Windows files
// keep what their folder gives them.
int TakeOwnerAndModeOf(std::FILE* file, const std::string& model);

// Forces the bytes written to `file` onto the disk itself, past the system's cache, and closes the
// file either way.
int SaveAndClose(std::FILE* file);

// Renames the file `from` over the regular file or nothing at `to`, in the same folder, in one step,
// so that `to` names the old file or the new one and never a part of either.
int MoveOver(const std::string& from, const std::string& to);

void RemoveFile(const std::string& path);

// Opens an existing file for reading and writing in binary, changing nothing in it.
std::FILE* OpenForRewriting(const std::string& path);

// Extends the file to `size` bytes and takes the disk space for all of them now, so that writing
// within them cannot run out of space.
int Reserve(std::FILE* file, long long size);

// Cuts or extends the file to `size` bytes.
int Resize(std::FILE* file, long long size);

// While it lives, a run ended by SIGHUP, SIGINT or SIGTERM first removes the file at `path`, a file
// of the run's own being written. On Windows it does nothing.
class RemovedIfInterrupted {
public:
    explicit RemovedIfInterrupted(const std::string& path);
    ~RemovedIfInterrupted();
    RemovedIfInterrupted(const RemovedIfInterrupted&) = delete;
    RemovedIfInterrupted& operator=(const RemovedIfInterrupted&) = delete;
};

// While it lives, SIGHUP, SIGINT and SIGTERM wait for it to end, so that a file being rewritten in
// place is rewritten whole or restored. On Windows it does nothing.
class Uninterrupted {
public:
    Uninterrupted();
    ~Uninterrupted();
    Uninterrupted(const Uninterrupted&) = delete;
    Uninterrupted& operator=(const Uninterrupted&) = delete;
};

// Where the regular file open on `descriptor` is read from next, so that it can be read again from
// there with ReadAt; none for a pipe, a terminal or a device, which cannot be read twice.
std::optional<long long> RegularFilePosition(int descriptor);

// Reads up to `most` bytes at `offset` of the file open on `descriptor`, leaving where it is read
// from next as it was: the count read, 0 at the end or on a failure, which reading the file reports.
std::size_t ReadAt(int descriptor, long long offset, char* into, std::size_t most);

// A file of no name beside the system's temporary files, for reading and writing in binary, gone
// once it is closed; nullptr with errno when none can be made.
std::FILE* UnnamedTemporaryFile();

// Whether the stream writes to a regular file, rather than to a pipe, a socket, a terminal or a device
// that a reader may be waiting on.
bool WritesToRegularFile(std::FILE* stream);

// Standard output and standard error for one run. A pipe or a file gets the bytes as written, in
// large blocks; a terminal gets whole lines as they come. While it lives, a write past the file-size
// limit fails with EFBIG, here and on any file, rather than ending the run by SIGXFSZ. A Windows console gets the text as UTF-16
// through the console itself, when the run ends.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    // Hands the output over and returns `status`, or the output-error status, with a message on
    // standard error, when the results never reached their reader.
    int Finish(int status);

    std::FILE* Out() const { return out_; }
    std::FILE* Err() const { return err_; }

private:
    std::FILE* out_;
    std::FILE* err_;
};

}  // namespace cli
