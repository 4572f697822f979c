#pragma once

#include <cstdio>

namespace cli {

// Writes the one line that says standard output failed, with the system's reason (an errno value).
void ReportFailedOutput(std::FILE* err, int reason);

// Flushes and closes `out`, returning `status` when every byte reached its reader, or the
// output-error status after one line on `err`: results that never arrived are a failure, whatever
// the calculation gave. A `status` that is already the output-error status was reported where the
// write failed, and is not reported again.
int FinishOutput(std::FILE* out, std::FILE* err, int status);

}  // namespace cli
