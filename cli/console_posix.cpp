#include "cli/console.h"

#include <csignal>

#include <unistd.h>

#include "cli/finish_output.h"

namespace cli {

std::vector<std::string> ArgumentsAsUtf8(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::FILE* OpenForWriting(const std::string& path) {
    return std::fopen(path.c_str(), "wb");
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
