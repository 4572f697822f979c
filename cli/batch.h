#pragma once

#include <cstdio>
#include <istream>
#include <optional>

#include "cli/options.h"

namespace cli {

// Runs one case per line of `in`: the eleven input texts in window order, separated by ";". Empty
// lines and lines starting with "#" are skipped, a trailing "\r" is dropped (InputReader gives the
// text of standard input as UTF-8). Writes one line per case to `out`: "ok;DELTAQ;T;P",
// "error;line N: MESSAGE" or "fault;MESSAGE"; a line with another count of texts gives
// "error;line N: expected 11 fields, found M". Streams: memory does not grow with the input. Stops at
// the first line that cannot be written, with one line on `err` and the output-error status.
// With `scan`, every line gains five texts: ";GRID_DELTAQ;GRID_T;GRID_P;FAULTED;NEGATIVE_Z1", the
// grid maximum's result texts and the counts of faulted and negative-Z1 points, all empty where the
// inputs gave no scan and the first three empty where no grid point gave ΔQ.
// Returns the exit status: results for every case, or the input-error status.
int RunBatch(std::istream& in, std::FILE* out, std::FILE* err, std::optional<GridSize> scan = std::nullopt);

}  // namespace cli
