#pragma once

// The inside of extended::Extended: the constants of the format, the significand arithmetic that the
// operations share, and the definitions of extended.h's inline members and operators. Only
// extended/extended.h includes it, at its end, once the class is complete; include that instead.

#include <bit>
#include <concepts>
#include <cstdint>
#include <span>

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
    // words with the compiler's overflow builtin: GCC passes a 128-bit sum through memory, and turns
    // a carry written as a comparison into a comparison. Adding the carry to high as a number, and
    // knowing a carry out by the 0 it leaves of a nonzero high, lets GCC add it with the carry
    // instruction.
    std::uint64_t rest;
    const bool up = __builtin_add_overflow(low, kHalf - 1 + (high & 1), &rest);
    std::uint64_t significand = high + up;
    if (significand == 0 && high != 0) {  // carried out: the next power of two
        significand = kIntegerBit;
        ++exponent;
    }
    return {exponent, significand, low != 0};
}

// A normal number taken apart: biased exponent 1 … 0x7FFE, the integer bit of the significand set.
// A chain of operations keeps its intermediate results so and packs only the last.
struct Normal {
    bool sign;
    int exponent;
    std::uint64_t significand;
};

constexpr Normal NormalOf(Extended x) {
    return {x.SignBit(), BiasedExponent(x), x.Significand()};
}

constexpr Extended Packed(Normal x, Conditions conditions, bool inexact) {
    return Packed(x.sign, x.exponent, x.significand, conditions | (inexact ? kInexact : Conditions{}));
}

// RoundPack for high and low normalised (the top bit of high set) and a normal result: true with the
// result in `result`, and `inexact` set if rounding changed it; false for any other result, which
// RoundPack finds. Every fast way ends here.
[[gnu::always_inline]] constexpr bool RoundNormal(bool sign, int exponent, std::uint64_t high, std::uint64_t low,
                                                 Normal& result, bool& inexact) {
    // Up to one below the largest exponent, so that a carry out of rounding still leaves it normal.
    if (static_cast<unsigned>(exponent - 1) >= kInfinityExponent - 2u) {
        return false;
    }
    const Rounded rounded = RoundToNearestEven(exponent, high, low);
    result = {sign, rounded.exponent, rounded.significand};
    inexact |= rounded.inexact;
    return true;
}

// RoundNormal for high and low shifted left first until the top bit of high is set: false for high 0.
[[gnu::always_inline]] constexpr bool NormaliseRound(bool sign, int exponent, std::uint64_t high, std::uint64_t low,
                                                    Normal& result, bool& inexact) {
    if (high == 0) {
        return false;  // more than 63 leading bits cancelled, or all of them
    }
    const int shift = std::countl_zero(high);
    return RoundNormal(sign, exponent - shift, (high << shift) | ((low >> 1) >> (63 - shift)), low << shift, result,
                       inexact);
}

// a + b rounded, for normal a and b less than 64 places apart with a normal sum, an exact
// cancellation excluded: true with the sum in `result`; false otherwise.
[[gnu::always_inline]] constexpr bool AddNormal(Normal a, Normal b, Normal& result, bool& inexact) {
    // x the operand of the larger exponent, a on a tie; y the other, `distance` places lower. Ordered
    // by exponents alone: comparing whole magnitudes would lengthen a running sum's chain.
    const int difference = a.exponent - b.exponent;
    const bool swap = difference < 0;
    const bool sign = swap ? b.sign : a.sign;
    int exponent = swap ? b.exponent : a.exponent;
    const int distance = swap ? -difference : difference;
    const std::uint64_t x = swap ? b.significand : a.significand;
    const std::uint64_t y = swap ? a.significand : b.significand;
    if (distance >= 64) {
        return false;
    }
    // x in high; y beside it exactly, the bits it shifts out in low.
    const std::uint64_t yHigh = y >> distance, yLow = (y << 1) << (63 - distance);
    std::uint64_t high, low;
    if (a.sign == b.sign) {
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
                return NormaliseRound(!sign, exponent, 0 - high, 0, result, inexact);
            }
            return NormaliseRound(sign, exponent, high, low, result, inexact);
        }
        // y is below a quarter of x: at most one place cancels, and no count of leading zeros is needed.
        if ((high & kIntegerBit) == 0) {
            high = (high << 1) | (low >> 63);
            low <<= 1;
            --exponent;
        }
    }
    return RoundNormal(sign, exponent, high, low, result, inexact);
}

// a × b rounded, for normal a and b with a normal product: true with the product in `result`; false
// otherwise.
[[gnu::always_inline]] constexpr bool MultiplyNormal(Normal a, Normal b, Normal& result, bool& inexact) {
    const Wide product = Wide{a.significand} * b.significand;  // 2^126 <= product < 2^128
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    const bool carry = (high >> 63) != 0;  // 2^127 reached: normalised already
    return RoundNormal(a.sign != b.sign, a.exponent + b.exponent - kBias + carry,
                       carry ? high : (high << 1) | (low >> 63), carry ? low : low << 1, result, inexact);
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
    Normal sum;
    bool inexact = false;
    if (!AddNormal(NormalOf(a), {signB, BiasedExponent(b), b.Significand()}, sum, inexact)) {
        return false;
    }
    result = Packed(sum, conditions, inexact);
    return true;
}

// Product's result where it is quick to find: for two normal operands with a normal result. False
// otherwise.
[[gnu::always_inline]] constexpr bool FastProduct(Extended a, Extended b, Extended& result) {
    Normal product;
    bool inexact = false;
    if (!(IsNormal(a) && IsNormal(b) && MultiplyNormal(NormalOf(a), NormalOf(b), product, inexact))) {
        return false;
    }
    result = Packed(product, a.conditions | b.conditions, inexact);
    return true;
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
    Normal rounded;
    bool inexact = false;
    if (!RoundNormal(a.SignBit() != b.SignBit(), BiasedExponent(a) - BiasedExponent(b) + kBias + 63 - quotient.shift,
                     quotient.quotient, quotient.below, rounded, inexact)) {
        return false;
    }
    result = Packed(rounded, a.conditions | b.conditions, inexact);
    return true;
}

// The general operations, for every encoding: a + b, or a − b with `subtract`; a × b; a / b.
Extended Sum(Extended a, Extended b, bool subtract);
Extended Product(Extended a, Extended b);
Extended Quotient(Extended a, Extended b);

// ProductOf and SumOf by the operators one after another, for every encoding.
Extended ProductOfAny(std::span<const Extended> factors);
Extended SumOfAny(std::span<const Extended> terms);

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

// A chain goes by the operators from its start as soon as an operand or an intermediate result is
// not a normal number: the fast ways' results are the operators' own, so nothing is lost.
template <typename... Factors>
    requires(std::same_as<Factors, Extended> && ...)
[[gnu::always_inline]] inline Extended ProductOf(Extended first, Factors... rest) {
    using namespace extended_internal;
    Normal product = NormalOf(first);
    bool inexact = false;
    if (!(IsNormal(first) && ((IsNormal(rest) && MultiplyNormal(product, NormalOf(rest), product, inexact)) && ...))) {
        const Extended factors[] = {first, rest...};
        return ProductOfAny(factors);
    }
    return Packed(product, (first.conditions | ... | rest.conditions), inexact);
}

[[gnu::always_inline]] inline Extended SumOf(std::span<const Extended> terms) {
    using namespace extended_internal;
    Normal sum = NormalOf(terms[0]);
    bool inexact = false;
    Conditions conditions = terms[0].conditions;
    if (!IsNormal(terms[0])) {
        return SumOfAny(terms);
    }
    // Unrolled where the count of terms is known, as inline in the correlation: each addition gets its
    // own branches, which the processor predicts apart, where a loop has one copy shared by all.
#pragma GCC unroll 16
    for (const Extended term : terms.subspan(1)) {
        conditions |= term.conditions;
        // A zero term leaves a normal sum as it is, as FastSum does.
        if (IsNormal(term) ? !AddNormal(sum, NormalOf(term), sum, inexact) : !term.IsZero()) {
            return SumOfAny(terms);
        }
    }
    return Packed(sum, conditions, inexact);
}

}  // namespace extended
