#include "cli/console.h"

#include <unistd.h>

namespace cli {

std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::FILE* OpenForWriting(const std::string& path) {
    return std::fopen(path.c_str(), "wb");
}

StandardStreams::StandardStreams() : out_(stdout), err_(stderr) {
    static char buffer[1 << 16];
    if (isatty(STDOUT_FILENO) == 0) {
        std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    }
}

StandardStreams::~StandardStreams() {
    std::fflush(out_);
    std::fflush(err_);
}

}  // namespace cli
