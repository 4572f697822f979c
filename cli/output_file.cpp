#include "cli/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "cli/console.h"

namespace cli {
namespace {

// The target's own name with random letters after it: in the same folder, so that the rename
// cannot cross file systems, and not to be foreseen by anyone who would put a file there first.
std::string TemporaryName(const std::string& path) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = path + ".";
    for (int k = 0; k < 12; ++k) {
        name += kLetters[random() % kLetters.size()];
    }
    return name + ".tmp";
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

}  // namespace

std::optional<std::string> WriteFile(const std::string& path, std::string_view contents) {
    if (!IsRegularFileOrAbsent(path)) {
        return WriteInPlace(path, contents);
    }
    const std::string temporary = TemporaryName(path);
    std::FILE* file = CreateForWriting(temporary);
    if (file == nullptr) {
        return std::strerror(errno);
    }
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    const int writeError = errno;
    const int saveError = SaveAndClose(file);
    const int error = !written ? writeError : saveError != 0 ? saveError : MoveOver(temporary, path);
    if (error != 0) {
        RemoveFile(temporary);
        return std::strerror(error);
    }
    return std::nullopt;
}

}  // namespace cli
