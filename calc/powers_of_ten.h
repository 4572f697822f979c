#pragma once

#include <cstdint>

namespace calc {

// value × 10^exponent, or value / 10^-exponent for a negative exponent, in extended precision.
// Powers up to 10^27 are exact in the extended format, so for |exponent| <= 27 this is one rounded
// operation. A larger power is applied as a chain of exact steps of 10^27 followed by the remainder,
// each step rounded; the chain stops early once the value is zero or infinite.
// Example: ScaleByPowerOfTen(6833, -4) is the extended value nearest to 0.6833.
long double ScaleByPowerOfTen(long double value, std::int64_t exponent);

namespace detail {
inline constexpr int kLargestExactPower = 27;
extern const long double kExactPowersOfTen[kLargestExactPower + 1];
}  // namespace detail

// ScaleByPowerOfTen for |exponent| <= 27, the one rounded operation, where a caller cannot afford a call.
inline long double ScaleByExactPowerOfTen(long double value, int exponent) {
    return exponent >= 0 ? value * detail::kExactPowersOfTen[exponent] : value / detail::kExactPowersOfTen[-exponent];
}

}  // namespace calc
