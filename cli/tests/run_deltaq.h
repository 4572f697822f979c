#pragma once

#include <string>
#include <vector>

#include "calc/tests/command_cases.h"

namespace cli::test {

// The window's default texts with the changed composition of the command's worked example, as
// deltaq's arguments.
inline const std::vector<std::string> kChangedComposition =
    calc::test::CommandCase::Assignments(calc::test::CommandCaseNamed("WorkedExample").Typed());

// The arguments `first` and then `second`.
inline std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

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

// Whether this platform can give the program that output: Windows has no /dev/full, and its
// failed writes to a closed pipe read differently.
bool OutputAvailable(Output output);

// Runs the built deltaq with `arguments` and `input` as its standard input, with regional settings
// whose decimal separator is "." (on POSIX LC_ALL=C.UTF-8 as its whole environment; on Windows the
// settings of the test's own Wine prefix).
Finished RunDeltaq(const std::vector<std::string>& arguments, const std::string& input = "",
                   Output output = Output::Captured);

#ifndef _WIN32
// The same run with `environment` ("NAME=VALUE" each) as its whole environment instead, e.g.
// another locale. deltaq.exe speaks one language, so its tests have no use for one.
Finished RunDeltaqWithEnvironment(const std::vector<std::string>& environment,
                                  const std::vector<std::string>& arguments, const std::string& input = "",
                                  Output output = Output::Captured);
#endif

}  // namespace cli::test
