#pragma once

#include <cstdio>

#include "cli/options.h"

namespace cli {

// Runs the calculate command once over the window's default texts with options.fields entered.
// `out` gets the result row, or with options.trace every write as NAME=TEXT, then with
// options.corners the corner table, then with options.scan the scan's report; `err` gets the input
// error or the fault report. With options.map the picture of the scan (options.scan's grid, or
// kDefaultMapGrid) goes to that file unless the inputs are invalid. Returns the exit status: the
// command's, or kExitCannotWrite when the map could not be written.
int RunSingleCase(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace cli
