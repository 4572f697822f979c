#pragma once

#include <cstdio>
#include <string>
#include <vector>

// deltaq's command line and standard streams. Arguments are UTF-8; output is UTF-8 text whose lines
// end in "\n" on every platform, so that the same case gives the same bytes on Linux and Windows.
namespace cli {

// The arguments after the program's name. On Windows they come from the wide command line, so that
// every character survives whatever the console's code page is.
std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv);

// Files named by UTF-8 paths; on Windows through the wide paths, so that any character of a name
// survives. A file is replaced through a new one beside it: CreateForWriting, SaveAndClose and
// MoveOver, or RemoveFile when a step fails.

// Opens the file for writing in binary, as std::fopen does.
std::FILE* OpenForWriting(const std::string& path);

// Whether the path names a regular file or nothing at all: what a new file can take the place of,
// unlike a folder, a link, a device or a pipe.
bool IsRegularFileOrAbsent(const std::string& path);

// Creates the file for writing in binary with the permissions std::fopen gives a new file, only when
// no file or link has that name yet: otherwise nullptr with errno EEXIST.
std::FILE* CreateForWriting(const std::string& path);

// Forces the bytes written to `file` onto the disk itself, past the system's cache, and closes the
// file either way. Returns 0, or the errno of the first failure.
int SaveAndClose(std::FILE* file);

// Renames the file `from` over the regular file or nothing at `to`, in the same folder, in one step,
// so that `to` names the old file or the new one and never a part of either. A file replaced keeps
// its permissions, and one that may not be written stays as it is. Returns 0, or the errno.
int MoveOver(const std::string& from, const std::string& to);

void RemoveFile(const std::string& path);

// Whether the stream writes to a regular file, rather than to a pipe, a socket, a terminal or a device
// that a reader may be waiting on.
bool WritesToRegularFile(std::FILE* stream);

// Standard output and standard error for one run. A pipe or a file gets the bytes as written, in
// large blocks; a terminal gets whole lines as they come. A Windows console gets the text as UTF-16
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
