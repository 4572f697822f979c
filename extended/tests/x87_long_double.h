#pragma once

#include <cstdint>
#include <cstring>

#include "extended/extended.h"

// The same 80 bits as the x87's `long double`, for the checks whose reference is the x87 or the C
// library (x86 only, where long double is that format).
namespace extended::test {

inline long double AsLongDouble(Extended x) {
    long double value = 0.0L;
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signAndExponent = x.SignAndExponent();
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand, &signAndExponent, sizeof signAndExponent);
    return value;
}

inline Extended AsExtended(long double value) {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof significand, sizeof signAndExponent);
    return Extended::FromBits(signAndExponent, significand);
}

}  // namespace extended::test
