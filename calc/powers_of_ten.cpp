#include "calc/powers_of_ten.h"

#include <cmath>

namespace calc {
namespace {

// The largest power of ten that the extended format holds exactly.
constexpr int kLargestExactPower = 27;

constexpr long double kExactPowers[kLargestExactPower + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

// No further step of the chain can change such a value.
bool IsZeroOrInfinite(long double value) {
    return value == 0.0L || std::isinf(value);
}

}  // namespace

long double ScaleByPowerOfTen(long double value, std::int64_t exponent) {
    if (exponent >= 0) {
        for (; exponent > kLargestExactPower && !IsZeroOrInfinite(value); exponent -= kLargestExactPower) {
            value *= kExactPowers[kLargestExactPower];
        }
        return IsZeroOrInfinite(value) ? value : value * kExactPowers[exponent];
    }
    for (; exponent < -kLargestExactPower && !IsZeroOrInfinite(value); exponent += kLargestExactPower) {
        value /= kExactPowers[kLargestExactPower];
    }
    return IsZeroOrInfinite(value) ? value : value / kExactPowers[-exponent];
}

}  // namespace calc
