#pragma once

#include <cstdio>

namespace cli {

// Flushes and closes `out`, returning `status` when every byte reached its reader, or the
// output-error status after one line on `err`: results that never arrived are a failure, whatever
// the calculation gave.
int FinishOutput(std::FILE* out, std::FILE* err, int status);

}  // namespace cli
