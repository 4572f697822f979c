#pragma once

// The inside of extended::Extended: the constants of the format, the significand arithmetic that the
// operations share, and the definitions of extended.h's inline members and operators. Only
// extended/extended.h includes it, at its end, once the class is complete; include that instead.

#include <bit>
#include <cstdint>

#include "extended/x87_rules.h"

namespace extended {

// The significand arithmetic that the operations share, inline so that their common case (normal
// operands, a normal result) compiles to straight integer code. Every other case goes to the
// general operations in extended.cpp, which give the same bits and conditions in this one too. A fast
// way hands its result back through a reference: GCC builds a std::optional<Extended> in memory.
namespace extended_internal {

// A significand with the bits below it, before rounding. GCC and Clang have it on every target.
__extension__ typedef unsigned __int128 Wide;

inline constexpr int kBias = 0x3FFF;
inline constexpr int kInfinityExponent = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = 0x8000'0000'0000'0000;
inline constexpr std::uint64_t kHalf = 0x8000'0000'0000'0000;  // half a unit of the last place, in the word below it

// log10(2) × 2^40, rounded down: (e × it) >> 40 is floor(e × log10 2) for every |e| <= 16500.
inline constexpr std::int64_t kLog10Of2Scaled = 330'985'980'541;

// The E with 10^E <= 2^e < 10^(E+1), in integer arithmetic, for |e| <= 16500. E.g. 2 for 2^7 = 128.
constexpr int DecimalExponentOfPowerOfTwo(std::int64_t e) {
    return static_cast<int>((e * kLog10Of2Scaled) >> 40);
}

constexpr int BiasedExponent(Extended x) {
    return x.SignAndExponent() & 0x7FFF;
}

// Biased exponent 1 … 0x7FFE and the integer bit set.
constexpr bool IsNormal(Extended x) {
    return static_cast<unsigned>(BiasedExponent(x) - 1) < kInfinityExponent - 1u && (x.Significand() & kIntegerBit) != 0;
}

constexpr Extended Packed(bool sign, int biasedExponent, std::uint64_t significand, Conditions conditions) {
    Extended x = Extended::FromBits(static_cast<std::uint16_t>((sign ? 0x8000 : 0) | biasedExponent), significand);
    x.conditions = conditions;
    return x;
}

// The rounding of every operation: high rounded to nearest with ties to even by the bits below it in
// low, at `exponent`, a carry out giving the next power of two; inexact if any bit of low was set.
struct Rounded {
    int exponent;
    std::uint64_t significand;
    bool inexact;
};

constexpr Rounded RoundToNearestEven(int exponent, std::uint64_t high, std::uint64_t low) {
    // Adding just under a half to low carries into high for more than a half, and the last bit makes
    // a half carry when it is odd: no branch on the bits, which follow no pattern, and an add with
    // carry where a comparison would take longer on the sum's chain of dependent additions. In 64-bit
    // words with the compiler's overflow builtins: GCC passes a 128-bit sum through memory, and turns
    // a carry written as a comparison into a comparison.
    std::uint64_t rest, significand;
    const bool up = __builtin_add_overflow(low, kHalf - 1 + (high & 1), &rest);
    if (__builtin_add_overflow(high, std::uint64_t{up}, &significand)) {  // carried out: the next power of two
        significand = kIntegerBit;
        ++exponent;
    }
    return {exponent, significand, low != 0};
}

// RoundPack for high and low normalised (the top bit of high set) and a normal result: true with the
// result in `result`; false for any other result, which RoundPack finds. The fast ways below end here.
constexpr bool RoundPackNormal(bool sign, int exponent, std::uint64_t high, std::uint64_t low, Conditions conditions,
                               Extended& result) {
    // Up to one below the largest exponent, so that a carry out of rounding still leaves it normal.
    if (static_cast<unsigned>(exponent - 1) >= kInfinityExponent - 2u) {
        return false;
    }
    const Rounded rounded = RoundToNearestEven(exponent, high, low);
    result = Packed(sign, rounded.exponent, rounded.significand, conditions | (rounded.inexact ? kInexact : Conditions{}));
    return true;
}

// RoundPackNormal for high and low shifted left first until the top bit of high is set: false for
// high 0.
constexpr bool NormaliseRoundPack(bool sign, int exponent, std::uint64_t high, std::uint64_t low, Conditions conditions,
                                  Extended& result) {
    if (high == 0) {
        return false;  // more than 63 leading bits cancelled, or all of them
    }
    const int shift = std::countl_zero(high);
    return RoundPackNormal(sign, exponent - shift, (high << shift) | ((low >> 1) >> (63 - shift)), low << shift, conditions,
                           result);
}

// Sum's result where it is quick to find: for two normal operands less than 64 places apart with a
// normal result, an exact cancellation excluded, and for a normal operand and a zero. False otherwise.
[[gnu::always_inline]] constexpr bool FastSum(Extended a, Extended b, bool subtract, Extended& result) {
    const bool signB = b.SignBit() != subtract;
    const Conditions conditions = a.conditions | b.conditions;
    if (!(IsNormal(a) && IsNormal(b))) {
        if (IsNormal(a) && b.IsZero()) {
            result = Packed(a.SignBit(), BiasedExponent(a), a.Significand(), conditions);
            return true;
        }
        if (a.IsZero() && IsNormal(b)) {
            result = Packed(signB, BiasedExponent(b), b.Significand(), conditions);
            return true;
        }
        return false;
    }
    // x the operand of the larger exponent, a on a tie; y the other, `distance` places lower. Ordered
    // by exponents alone: comparing whole magnitudes would lengthen a running sum's chain.
    const int difference = BiasedExponent(a) - BiasedExponent(b);
    const bool swap = difference < 0;
    const bool sign = swap ? signB : a.SignBit();
    int exponent = swap ? BiasedExponent(b) : BiasedExponent(a);
    const int distance = swap ? -difference : difference;
    const std::uint64_t x = swap ? b.Significand() : a.Significand();
    const std::uint64_t y = swap ? a.Significand() : b.Significand();
    if (distance >= 64) {
        return false;
    }
    // x in high; y beside it exactly, the bits it shifts out in low.
    const std::uint64_t yHigh = y >> distance, yLow = (y << 1) << (63 - distance);
    std::uint64_t high, low;
    if (signB == a.SignBit()) {
        // At most one place to carry out, which goes back into the top bit.
        high = x + yHigh;
        low = yLow;
        if (high < x) {
            low = (high << 63) | (low >> 1);  // exact: y's lowest bit is at most bit 1 of low
            high = kIntegerBit | (high >> 1);
            ++exponent;
        }
    } else {
        low = 0 - yLow;
        high = x - yHigh - (yLow != 0);
        if (distance <= 1) {
            // Within one place many leading bits may cancel; the difference is exact or nearly so.
            if (high > x) {  // y above x on equal exponents: the difference, exact, changes sign
                return NormaliseRoundPack(!sign, exponent, 0 - high, 0, conditions, result);
            }
            return NormaliseRoundPack(sign, exponent, high, low, conditions, result);
        }
        // y is below a quarter of x: at most one place cancels, and no count of leading zeros is needed.
        if ((high & kIntegerBit) == 0) {
            high = (high << 1) | (low >> 63);
            low <<= 1;
            --exponent;
        }
    }
    return RoundPackNormal(sign, exponent, high, low, conditions, result);
}

// Product's result where it is quick to find: for two normal operands with a normal result. False
// otherwise.
[[gnu::always_inline]] constexpr bool FastProduct(Extended a, Extended b, Extended& result) {
    const bool sign = a.SignBit() != b.SignBit();
    const Conditions conditions = a.conditions | b.conditions;
    if (!(IsNormal(a) && IsNormal(b))) {
        return false;
    }
    const Wide product = Wide{a.Significand()} * b.Significand();  // 2^126 <= product < 2^128
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    const bool carry = (high >> 63) != 0;  // 2^127 reached: normalised already
    return RoundPackNormal(sign, BiasedExponent(a) + BiasedExponent(b) - kBias + carry,
                           carry ? high : (high << 1) | (low >> 63), carry ? low : low << 1, conditions, result);
}

// x / y for significands with the integer bit set: x × 2^shift / y, shift 64 for x < y and 63
// otherwise, so that the 64 quotient bits start with a one; below them a word that tells rounding
// all it reads: 0 if the division is exact, more or less than kHalf as the rest is. The rest is never
// exactly a half, as 2 × remainder = y would need a y of more than 64 bits.
struct SignificandQuotient {
    int shift;
    std::uint64_t quotient;
    std::uint64_t below;
};

constexpr SignificandQuotient DivideSignificands(std::uint64_t x, std::uint64_t y) {
    const int shift = x < y ? 64 : 63;
    const Wide numerator = Wide{x} << shift;
    const auto quotient = static_cast<std::uint64_t>(numerator / y);
    const std::uint64_t remainder = static_cast<std::uint64_t>(numerator) - quotient * y;
    const std::uint64_t below = remainder == 0 ? 0 : remainder > y - remainder ? kHalf + 1 : 1;
    return {shift, quotient, below};
}

// Quotient's result where it is quick to find: for two normal operands with a normal result. False
// otherwise.
[[gnu::always_inline]] constexpr bool FastQuotient(Extended a, Extended b, Extended& result) {
    if (!(IsNormal(a) && IsNormal(b))) {
        return false;
    }
    const SignificandQuotient quotient = DivideSignificands(a.Significand(), b.Significand());
    return RoundPackNormal(a.SignBit() != b.SignBit(), BiasedExponent(a) - BiasedExponent(b) + kBias + 63 - quotient.shift,
                           quotient.quotient, quotient.below, a.conditions | b.conditions, result);
}

// The general operations, for every encoding: a + b, or a − b with `subtract`; a × b; a / b.
Extended Sum(Extended a, Extended b, bool subtract);
Extended Product(Extended a, Extended b);
Extended Quotient(Extended a, Extended b);

}  // namespace extended_internal

// The inline members and operators of extended.h.

// Normalised only: no integer needs more than the 64 bits of the significand, so none is rounded.
constexpr Extended Extended::FromInteger(std::int64_t value) {
    const bool sign = value < 0;
    const std::uint64_t magnitude = sign ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) {
        return {};
    }
    const int shift = std::countl_zero(magnitude);
    return extended_internal::Packed(sign, extended_internal::kBias + 63 - shift, magnitude << shift, {});
}

// A fraction under the exponent of all ones, or an encoding the x87 refuses.
constexpr bool Extended::IsNaN() const {
    const int exponent = extended_internal::BiasedExponent(*this);
    return (exponent == extended_internal::kInfinityExponent && significand_ != extended_internal::kIntegerBit) ||
           x87::IsRefused(signAndExponent_, significand_);
}

constexpr bool Extended::IsInf() const {
    return extended_internal::BiasedExponent(*this) == extended_internal::kInfinityExponent &&
           significand_ == extended_internal::kIntegerBit;
}

constexpr bool Extended::IsZero() const {
    return extended_internal::BiasedExponent(*this) == 0 && significand_ == 0;
}

constexpr bool Extended::IsSubnormal() const {
    return extended_internal::BiasedExponent(*this) == 0 && significand_ != 0 && significand_ < extended_internal::kIntegerBit;
}

// Each operator takes the fast way where it finds the result and the general operation otherwise.
// Always inline, with the fast ways: by GCC's size limits they would stay calls in most callers.
[[gnu::always_inline]] inline Extended operator+(Extended a, Extended b) {
    Extended sum;
    return extended_internal::FastSum(a, b, false, sum) ? sum : extended_internal::Sum(a, b, false);
}

[[gnu::always_inline]] inline Extended operator-(Extended a, Extended b) {
    Extended difference;
    return extended_internal::FastSum(a, b, true, difference) ? difference : extended_internal::Sum(a, b, true);
}

[[gnu::always_inline]] inline Extended operator*(Extended a, Extended b) {
    Extended product;
    return extended_internal::FastProduct(a, b, product) ? product : extended_internal::Product(a, b);
}

[[gnu::always_inline]] inline Extended operator/(Extended a, Extended b) {
    Extended quotient;
    return extended_internal::FastQuotient(a, b, quotient) ? quotient : extended_internal::Quotient(a, b);
}

}  // namespace extended
