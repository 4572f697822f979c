#pragma once

#include <cstdint>

#include "extended/extended.h"

namespace extended {

// value × 10^exponent, or value / 10^-exponent for a negative exponent, in extended precision.
// Powers up to 10^27 are exact in the extended format, so for |exponent| <= 27 this is one rounded
// operation. A larger power is applied as a chain of exact steps of 10^27 followed by the remainder,
// each step rounded; the chain stops early once the value is zero or infinite.
// Example: ScaleByPowerOfTen(6833, -4) is the extended value nearest to 0.6833.
Extended ScaleByPowerOfTen(Extended value, std::int64_t exponent);

// The E with 10^E <= |x| < 10^(E+1) for a finite nonzero x, the powers of ten as
// ScaleByPowerOfTen forms them (exact up to 10^27); 0 for a zero, an infinity or a NaN.
// E.g. 2 for 100 and for -999.9, -1 for 0.5, -4951 for the smallest subnormal.
int DecimalExponent(Extended x);

}  // namespace extended
