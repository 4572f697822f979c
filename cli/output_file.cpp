#include "cli/output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "cli/console.h"
#include "cli/messages.h"

namespace cli {
namespace {

// The longest file name that the file systems of Linux and Windows take, in bytes of UTF-8, which
// a Windows name's UTF-16 units never outnumber.
constexpr std::size_t kLongestName = 255;

// The target's own name with random letters after it: in the same folder, so that the rename
// cannot cross file systems, and not to be foreseen by anyone who would put a file there first.
// A name too long to take the letters is cut short, between two characters.
std::string TemporaryName(const std::string& path) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int kRandomLetters = 12;
    static constexpr std::string_view kEnd = ".tmp";
    const std::size_t start = NameStart(path);
    std::size_t end = std::min(path.size(), start + kLongestName - 1 - kRandomLetters - kEnd.size());
    while (end > start && end < path.size() && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80) {
        --end;
    }
    std::random_device random;
    std::string name = path.substr(0, end) + ".";
    for (int k = 0; k < kRandomLetters; ++k) {
        name += kLetters[random() % kLetters.size()];
    }
    return name += kEnd;
}

// Copies the bytes of `from`, from its start, to `to` where it stands: 0, or the errno of the failure.
int CopyAll(std::FILE* from, std::FILE* to) {
    std::rewind(from);
    char chunk[1 << 16];
    for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, from)) > 0;) {
        if (std::fwrite(chunk, 1, read, to) != read) {
            return errno;
        }
    }
    return std::ferror(from) ? errno : 0;
}

// The bytes of `contents` straight into the file, as into a device or a pipe, which cannot be replaced.
std::optional<std::string> WriteInPlace(const std::string& path, std::FILE* contents) {
    std::FILE* file = OpenForWriting(path);
    if (file == nullptr) {
        return std::strerror(errno);
    }
    const int writeError = CopyAll(contents, file);
    // The buffer reaches the file only at fclose, so its failure (a full device, for one) is a failed write.
    if (std::fclose(file) != 0 || writeError != 0) {
        return std::strerror(writeError != 0 ? writeError : errno);
    }
    return std::nullopt;
}

// Puts `bytes` at the start of the file and cuts it to their length.
int Overwrite(std::FILE* file, std::string_view bytes) {
    std::rewind(file);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0) {
        return errno;
    }
    return Resize(file, static_cast<long long>(bytes.size()));
}

// The file's bytes overwritten where they are by the `size` bytes of `contents`, for a file that
// cannot be replaced (its folder takes no new file, its owner cannot be given, it is mounted on its
// name). Only a file that can be read is rewritten: its old bytes, kept, go back if the new ones
// cannot all be written, and the space is taken before any of them is overwritten.
std::optional<std::string> Rewrite(const std::string& path, std::FILE* contents, long long size, int replaceError) {
    const Uninterrupted uninterrupted;
    std::FILE* file = OpenForRewriting(path);
    std::string previous;
    int readError = file == nullptr ? errno : 0;
    if (file != nullptr) {
        char chunk[1 << 16];
        for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
            previous.append(chunk, read);
        }
        readError = std::ferror(file) ? errno : 0;
    }
    if (readError != 0) {
        if (file != nullptr) {
            std::fclose(file);
        }
        return Formatted(_("the file can be neither replaced (%s) nor read to be rewritten in place (%s); make it "
                           "readable, or write to a folder where you may create files"),
                         std::strerror(replaceError), std::strerror(readError));
    }
    int error = size > static_cast<long long>(previous.size()) ? Reserve(file, size) : 0;
    if (error == 0) {
        std::rewind(file);
        error = CopyAll(contents, file);
    }
    if (error == 0) {
        error = std::fflush(file) == 0 ? Resize(file, size) : errno;
    }
    if (error != 0) {
        Overwrite(file, previous);  // the old bytes fit where they were
    }
    const int saveError = SaveAndClose(file);
    if (error != 0 || saveError != 0) {
        return std::strerror(error != 0 ? error : saveError);
    }
    return std::nullopt;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) {
    if (const int error = FollowLinks(path, target_)) {
        problem_ = std::strerror(error);
        return;
    }
    kind_ = KindOf(target_);
    if (const int error = kind_ == FileKind::Regular ? WriteAccessError(target_) : 0) {
        problem_ = std::strerror(error);
        return;
    }
    if (kind_ != FileKind::Other) {
        const int error = StartReplacing();
        if (error == 0) {
            return;
        }
        if (kind_ == FileKind::Absent) {
            problem_ = std::strerror(error);
            return;
        }
        replaceError_ = error;  // the folder or the file refused a new file: rewritten in place
    }
    file_ = UnnamedTemporaryFile();
    if (file_ == nullptr) {
        problem_ = std::strerror(errno);
    }
}

OutputFile::~OutputFile() {
    Abandon();
}

int OutputFile::StartReplacing() {
    temporary_ = TemporaryName(target_);
    removedIfInterrupted_.emplace(temporary_);
    file_ = CreateForWriting(temporary_);
    if (file_ == nullptr) {
        const int error = errno;
        temporary_.clear();  // not this run's file, if any is there
        Abandon();
        return error;
    }
    const int error = kind_ == FileKind::Regular ? TakeOwnerAndModeOf(file_, target_) : 0;
    if (error != 0) {
        Abandon();
    }
    return error;
}

void OutputFile::Abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        RemoveFile(temporary_);
        temporary_.clear();
    }
    removedIfInterrupted_.reset();
}

bool OutputFile::Write(std::string_view bytes) {
    if (problem_) {
        return false;
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        problem_ = std::strerror(errno);
        Abandon();
        return false;
    }
    written_ += static_cast<long long>(bytes.size());
    return true;
}

std::optional<std::string> OutputFile::Finish() {
    if (problem_) {
        Abandon();
        return problem_;
    }
    if (!temporary_.empty()) {
        return FinishReplacing();
    }
    const std::optional<std::string> problem = kind_ == FileKind::Other
                                                   ? WriteInPlace(target_, file_)
                                                   : Rewrite(target_, file_, written_, replaceError_);
    Abandon();
    return problem;
}

// The new file reaches the disk and takes the target's place in one step; a target that refuses
// the new file in its place is rewritten with its bytes.
std::optional<std::string> OutputFile::FinishReplacing() {
    const int saveError = SaveAndClose(file_);
    file_ = nullptr;
    if (saveError != 0) {
        Abandon();
        return std::strerror(saveError);
    }
    const int moveError = MoveOver(temporary_, target_);
    if (moveError == 0) {
        temporary_.clear();
        Abandon();
        return std::nullopt;
    }
    std::optional<std::string> problem = std::strerror(moveError);
    if (kind_ == FileKind::Regular) {
        file_ = OpenForReading(temporary_);
        if (file_ != nullptr) {
            problem = Rewrite(target_, file_, written_, moveError);
        }
    }
    Abandon();
    return problem;
}

std::optional<std::string> WriteFile(const std::string& path, std::string_view contents) {
    OutputFile file(path);
    file.Write(contents);
    return file.Finish();
}

}  // namespace cli
