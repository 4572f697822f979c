#include "cli/console.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

#include "cli/exit_status.h"

namespace cli {
namespace {

// Results that never reached their reader are a failure, whatever the calculation gave.
int FinishStream(std::FILE* out, std::FILE* err, int status) {
    errno = 0;
    if (std::fflush(out) != 0 || std::ferror(out) != 0 || std::fclose(out) != 0) {
        std::fprintf(err, "deltaq: cannot write to standard output: %s\n",
                     errno != 0 ? std::strerror(errno) : "write error");
        return kExitOutput;
    }
    return status;
}

}  // namespace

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
    return FinishStream(out_, err_, status);
}

StandardStreams::~StandardStreams() {
    std::fflush(err_);
}

}  // namespace cli
