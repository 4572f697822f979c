#pragma once

#include <string>
#include <vector>

namespace cli::test {

struct Finished {
    std::string out;
    std::string err;
    int status;  // the exit status, or -1 when the program did not exit normally
};

// Where the program's standard output goes.
enum class Output {
    Captured,    // into Finished::out
    DevFull,     // /dev/full: every write fails for want of space
    ClosedPipe,  // a pipe whose reading end is closed, with SIGPIPE at its default action
};

// Runs the built deltaq with `arguments`, `input` as its standard input and LC_ALL=C.UTF-8 as its
// whole environment, so that without --sep the decimal separator is ".".
Finished RunDeltaq(const std::vector<std::string>& arguments, const std::string& input = "",
                   Output output = Output::Captured);

}  // namespace cli::test
