#pragma once

#include <cstddef>
#include <cstdio>
#include <istream>
#include <optional>

#include "cli/options.h"

namespace cli {

// The longest batch line that is read as a case; a longer one is an error line and the batch goes on.
inline constexpr std::size_t kMostBatchLineBytes = std::size_t{1} << 20;

// Runs one case per line of `in`: the eleven input texts in window order, separated by ";". Lines
// end in "\n", "\r\n" or a lone "\r"; empty lines and lines starting with "#" are skipped
// (InputReader gives the text of standard input as UTF-8). Writes one line per case to `out`:
// "ok;DELTAQ;T;P", "error;line N: MESSAGE" or "fault;MESSAGE"; a line with another count of texts
// gives "error;line N: expected 11 fields, found M", one longer than kMostBatchLineBytes
// "error;line N: longer than 1048576 bytes". Streams: memory does not grow with the input. Stops at
// the first line that cannot be written, or at a line holding a NUL byte (UTF-16 without its mark),
// with one line on `err` and the output-error status.
// With `scan`, every line gains five texts: ";GRID_DELTAQ;GRID_T;GRID_P;FAULTED;NEGATIVE_Z1", the
// grid maximum's result texts and the counts of faulted and negative-Z1 points, all empty where the
// inputs gave no scan and the first three empty where no grid point gave ΔQ.
// The cases are answered on `jobs` threads (1: on the caller's alone) and their lines written in
// input order, each as soon as it and every line before it are answered, so that a reader that waits
// for each answer before it writes the next case gets it: any count of threads writes the same bytes.
// Returns the exit status: results for every case, or the input-error status.
int RunBatch(std::istream& in, std::FILE* out, std::FILE* err, std::optional<GridSize> scan = std::nullopt,
             std::size_t jobs = 1);

}  // namespace cli
