#pragma once

#include <cstdint>

#include "calc/extended.h"

namespace calc {

// value × 10^exponent, or value / 10^-exponent for a negative exponent, in extended precision.
// Powers up to 10^27 are exact in the extended format, so for |exponent| <= 27 this is one rounded
// operation. A larger power is applied as a chain of exact steps of 10^27 followed by the remainder,
// each step rounded; the chain stops early once the value is zero or infinite.
// Example: ScaleByPowerOfTen(6833, -4) is the extended value nearest to 0.6833.
Extended ScaleByPowerOfTen(Extended value, std::int64_t exponent);

}  // namespace calc
