#pragma once

#include <cstdio>

#include "cli/options.h"

namespace cli {

// Runs --table: each row of the CSV named by options.table ("-": standard input) through the
// calculate command, written with its four result columns in the format it was read in as the rows
// come, to `out` or into options.output, which takes its place whole once every row is done. Fields
// that are no columns take the FIELD=TEXT texts, else the window's defaults. Returns the exit
// status: results for every row, the input-error status when some row has none, the output-error
// status (with a line on `err` saying what was found) for a file that cannot be read or is not a
// table, and the cannot-write status for an output file that cannot be written, which is then left
// as it was.
int RunTableCommand(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace cli
