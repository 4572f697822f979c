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

// The bytes straight into the file, as into a device or a pipe, which cannot be replaced.
std::optional<std::string> WriteInPlace(const std::string& path, std::string_view contents) {
    std::FILE* file = OpenForWriting(path);
    if (file == nullptr) {
        return std::strerror(errno);
    }
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    const int writeError = errno;
    // The buffer reaches the file only at fclose, so its failure (a full device, for one) is a failed write.
    if (std::fclose(file) != 0 || !written) {
        return std::strerror(written ? errno : writeError);
    }
    return std::nullopt;
}

// How putting a new file in the target's place ended.
struct Replacement {
    int error;          // 0 once the new file is in place
    bool placeRefused;  // the folder or the file refused a new file, rather than the disk its bytes
};

// A new file with the contents, and the owner, group and mode of the file it replaces, takes the
// target's place in one step; on any failure the target is as it was and the new file is gone.
Replacement Replace(const std::string& target, bool existing, std::string_view contents) {
    const std::string temporary = TemporaryName(target);
    const RemovedIfInterrupted removedIfInterrupted(temporary);
    std::FILE* file = CreateForWriting(temporary);
    if (file == nullptr) {
        return {errno, true};
    }
    if (const int error = existing ? TakeOwnerAndModeOf(file, target) : 0) {
        std::fclose(file);
        RemoveFile(temporary);
        return {error, true};
    }
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    const int writeError = errno;
    const int saveError = SaveAndClose(file);
    if (const int error = !written ? writeError : saveError) {
        RemoveFile(temporary);
        return {error, false};
    }
    if (const int error = MoveOver(temporary, target)) {
        RemoveFile(temporary);
        return {error, true};
    }
    return {0, false};
}

// Puts `bytes` at the start of the file and cuts it to their length.
int Overwrite(std::FILE* file, std::string_view bytes) {
    std::rewind(file);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0) {
        return errno;
    }
    return Resize(file, static_cast<long long>(bytes.size()));
}

// The file's bytes overwritten where they are, for a file that cannot be replaced (its folder takes
// no new file, its owner cannot be given, it is mounted on its name). Only a file that can be read
// is rewritten: its old bytes, kept, go back if the new ones cannot all be written, and the space
// is taken before any of them is overwritten.
std::optional<std::string> Rewrite(const std::string& path, std::string_view contents, int replaceError) {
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
                           "readable, or write the map to a folder where you may create files"),
                         std::strerror(replaceError), std::strerror(readError));
    }
    int error = contents.size() > previous.size() ? Reserve(file, static_cast<long long>(contents.size())) : 0;
    if (error == 0) {
        error = Overwrite(file, contents);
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

std::optional<std::string> WriteFile(const std::string& path, std::string_view contents) {
    std::string target;
    if (const int error = FollowLinks(path, target)) {
        return std::strerror(error);
    }
    const FileKind kind = KindOf(target);
    if (kind == FileKind::Other) {
        return WriteInPlace(target, contents);
    }
    if (const int error = kind == FileKind::Regular ? WriteAccessError(target) : 0) {
        return std::strerror(error);
    }
    const Replacement replacement = Replace(target, kind == FileKind::Regular, contents);
    if (replacement.error == 0) {
        return std::nullopt;
    }
    if (kind == FileKind::Regular && replacement.placeRefused) {
        return Rewrite(target, contents, replacement.error);
    }
    return std::strerror(replacement.error);
}

}  // namespace cli
