#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/console.h"

namespace cli {

// A file written as its bytes come, created or replacing what it held, whole or not at all, as
// `echo > path` may write it and no further. The bytes go to a new file of an unforeseeable name
// beside it, reach the disk, and only then take its place with the old file's owner, group and mode,
// so that a failure leaves the old file as it was and no part of the new one; a signal that ends the
// run removes the new file first. A symbolic link stays and the file it leads to is replaced; another
// hard link of the file keeps the old contents. Where the folder takes no new file or the owner cannot
// be given, a file that can be read is rewritten in place and put back as it was if that fails; one
// that cannot be read is left alone. A device or a pipe is written in place, as std::fopen writes it,
// and a folder fails. The bytes for a file rewritten in place, a device or a pipe wait in an unnamed
// temporary file until Finish, so that a run that fails before it changes nothing there either.
class OutputFile {
public:
    explicit OutputFile(const std::string& path);
    // Without Finish, the target stays as it was.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Adds `bytes`; false once the file cannot be written, and Finish then says why.
    bool Write(std::string_view bytes);

    // Puts the bytes written in place. Returns why the file could not be written (the system's
    // reason, e.g. "No such file or directory", "No space left on device"), or nothing once every byte
    // is in place.
    std::optional<std::string> Finish();

private:
    // Creates the new file that is to take the target's place; 0, or the errno of the failure.
    int StartReplacing();
    // The new file gone, its bytes with it.
    void Abandon();
    std::optional<std::string> FinishReplacing();

    std::string target_;
    FileKind kind_ = FileKind::Absent;
    std::FILE* file_ = nullptr;  // the new file, or the unnamed one that the bytes wait in
    std::string temporary_;      // the new file's name; empty while there is none
    std::optional<RemovedIfInterrupted> removedIfInterrupted_;
    long long written_ = 0;
    int replaceError_ = 0;  // why a file rewritten in place could not be replaced
    std::optional<std::string> problem_;
};

// Writes `contents` to the file at `path` through an OutputFile: why it could not, or nothing.
std::optional<std::string> WriteFile(const std::string& path, std::string_view contents);

}  // namespace cli
