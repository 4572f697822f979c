#pragma once

#include <cstdio>
#include <string>

#include "extended/extended.h"

namespace extended::test {

// The exact bits of a number for bit-for-bit comparisons and their messages: the sign and exponent,
// then the significand; 273.15 gives "4007:8893333333333333".
inline std::string Hex(Extended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", x.SignAndExponent(), static_cast<unsigned long long>(x.Significand()));
    return text;
}

}  // namespace extended::test
