#pragma once

#include <string>
#include <vector>

namespace cli::test {

struct Finished {
    std::string out;
    std::string err;
    int status;  // the exit status, or -1 when the program did not exit normally
};

// Runs the built deltaq with `arguments`, `input` as its standard input and LC_ALL=C.UTF-8 as its
// whole environment, so that without --sep the decimal separator is ".".
Finished RunDeltaq(const std::vector<std::string>& arguments, const std::string& input = "");

}  // namespace cli::test
