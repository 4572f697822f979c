#pragma once

#include <cstdio>
#include <istream>

namespace cli {

// Runs one case per line of `in`: the eleven input texts in window order, separated by ";". Empty
// lines and lines starting with "#" are skipped, a trailing "\r" is dropped. Writes one line per case
// to `out`: "ok;DELTAQ;T;P", "error;MESSAGE" or "fault;MESSAGE"; a line with another count of texts
// gives "error;line N: expected 11 fields, found M". Streams: memory does not grow with the input.
// Returns the exit status: results for every case, or the input-error status.
int RunBatch(std::istream& in, std::FILE* out);

}  // namespace cli
