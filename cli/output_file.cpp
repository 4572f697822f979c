#include "cli/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cli {

std::optional<std::string> WriteFile(const std::string& path, std::string_view contents) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    const int writeError = errno;
    // The buffer reaches the file only at fclose, so its failure (a full disk, for one) is a failed write.
    if (std::fclose(file) != 0 || !written) {
        return std::strerror(written ? errno : writeError);
    }
    return std::nullopt;
}

}  // namespace cli
