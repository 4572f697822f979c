#pragma once

#include <cstdint>
#include <limits>

// The x87's choices where IEEE 754 leaves one to the processor, one rule each, on the bits of the
// 80-bit format (sign and 15-bit exponent, 64-bit significand), as extended/extended.cpp applies them.
// Each was observed on an x87; extended_x87_test checks them against one.
namespace extended::x87 {

// An invalid operation gives this NaN, the "real indefinite": negative, quiet, the rest zero.
inline constexpr std::uint16_t kDefaultNaNSignAndExponent = 0xFFFF;
inline constexpr std::uint64_t kDefaultNaNSignificand = 0xC000'0000'0000'0000;

// Bit 62 of a NaN's significand is set in a quiet NaN; a signalling NaN operand raises invalid and
// comes out with it set.
inline constexpr std::uint64_t kQuietBit = 0x4000'0000'0000'0000;

// Of two NaN operands a quiet one wins over a signalling one, then the larger significand, then the
// positive sign, whatever the operand order; subtraction does not flip the sign of the NaN it gives.
inline constexpr bool WinsOver(std::uint64_t significand, bool negative, std::uint64_t otherSignificand) {
    const bool quiet = (significand & kQuietBit) != 0;
    if (quiet != ((otherSignificand & kQuietBit) != 0)) {
        return quiet;
    }
    if (significand != otherSignificand) {
        return significand > otherSignificand;
    }
    return !negative;
}

// An integer bit of 0 under a nonzero exponent is refused as an operand: an unnormal, a pseudo-zero,
// a pseudo-infinity or a pseudo-NaN gives the default NaN with invalid, even beside a NaN.
inline constexpr bool IsRefused(std::uint16_t signAndExponent, std::uint64_t significand) {
    return (signAndExponent & 0x7FFF) != 0 && (significand >> 63) == 0;
}

// A pseudo-denormal (exponent 0, integer bit 1) is read with exponent 1, as a denormal is; no
// operation gives one.
inline constexpr int ExponentRead(int biasedExponent) {
    return biasedExponent == 0 ? 1 : biasedExponent;
}

// Tininess is detected after rounding: a result below 2^−16382 that rounds to 2^−16382 at 64 bits
// with an unbounded exponent is not tiny. It decides the underflow condition only, which with
// underflow masked is raised for a tiny result that is also inexact.
inline constexpr bool kTininessAfterRounding = true;

// A NaN, an infinity, a refused encoding or a value outside the 64-bit range converts to the
// "integer indefinite" INT64_MIN with invalid and without inexact.
inline constexpr std::int64_t kIntegerIndefinite = std::numeric_limits<std::int64_t>::min();

}  // namespace extended::x87
