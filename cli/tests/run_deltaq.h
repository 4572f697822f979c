#pragma once

#include <string>
#include <vector>

namespace cli::test {

struct Finished {
    std::string out;
    std::string err;
    int status;  // the exit status, or -1 when the program did not exit normally
};

// Runs the built deltaq with `arguments` and `input` as its standard input, with regional settings
// whose decimal separator is "." (on POSIX LC_ALL=C.UTF-8 as its whole environment; on Windows the
// settings of the test's own Wine prefix).
Finished RunDeltaq(const std::vector<std::string>& arguments, const std::string& input = "");

}  // namespace cli::test
