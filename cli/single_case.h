#pragma once

#include <cstdio>

#include "cli/options.h"

namespace cli {

// Runs the calculate command once over the window's default texts with options.fields entered.
// `out` gets the result row, or with options.trace every write as NAME=TEXT, then with
// options.corners the corner table; `err` gets the input error or the fault report.
// Returns the exit status.
int RunSingleCase(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace cli
