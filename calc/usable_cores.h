#pragma once

#include <cstddef>

namespace calc {

// How many processor cores this process may run on: those its affinity mask allows, which a
// container's or taskset's limit narrows; at least 1.
std::size_t UsableCores();

}  // namespace calc
