#include "extended/extended.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "extended/x87_rules.h"

namespace extended {
namespace {

// The double of those bits. Not std::bit_cast: the web build's C++ library lacks it.
double DoubleOfBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

using extended_internal::BiasedExponent;
using extended_internal::kBias;
using extended_internal::kHalf;
using extended_internal::kInfinityExponent;
using extended_internal::kIntegerBit;
using extended_internal::Packed;
using extended_internal::Wide;

// A NaN in the x87's sense: exponent all ones, integer bit set, fraction nonzero.
bool IsTrueNaN(Extended x) {
    return BiasedExponent(x) == kInfinityExponent && x.Significand() > kIntegerBit;
}

bool IsRefused(Extended x) {
    return x87::IsRefused(x.SignAndExponent(), x.Significand());
}

bool IsSignalling(Extended x) {
    return IsTrueNaN(x) && (x.Significand() & x87::kQuietBit) == 0;
}

Extended Zero(bool sign, Conditions conditions) {
    return Packed(sign, 0, 0, conditions);
}

Extended Infinity(bool sign, Conditions conditions) {
    return Packed(sign, kInfinityExponent, kIntegerBit, conditions);
}

Extended DefaultNaN(Conditions conditions) {
    Extended x = Extended::FromBits(x87::kDefaultNaNSignAndExponent, x87::kDefaultNaNSignificand);
    x.conditions = conditions | kInvalid;
    return x;
}

// A finite nonzero number as significand × 2^(exponent − kBias − 63), the integer bit set: a denormal
// gets an exponent below 1.
struct Unpacked {
    bool sign;
    int exponent;
    std::uint64_t significand;
};

Unpacked Unpack(Extended x) {
    const int shift = std::countl_zero(x.Significand());
    return {x.SignBit(), x87::ExponentRead(BiasedExponent(x)) - shift, x.Significand() << shift};
}

int LeadingZeros(Wide wide) {
    const auto high = static_cast<std::uint64_t>(wide >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(wide));
}

// wide >> count, with bit 0 set if any bit shifted out was set, so that the result still tells an
// exact value from an inexact one and a half from more than a half.
Wide ShiftRightJam(Wide wide, int count) {
    if (count == 0) {
        return wide;
    }
    if (count >= 128) {
        return wide != 0 ? 1 : 0;
    }
    return (wide >> count) | ((wide << (128 - count)) != 0 ? 1 : 0);
}

// The one rounding step of every operation: sign × wide × 2^(exponent − kBias − 127), bit 0 of wide
// jammed with any nonzero bits below it, rounded to 64 bits to nearest with ties to even, with the
// conditions that the rounding raises added. A jammed bit stays far below the rounding position:
// no caller that jams shifts its result left by more than three places here. The inline operators
// in extended.h take its common case, a normal result, by extended_internal::RoundNormal.
Extended RoundPack(bool sign, int exponent, Wide wide, Conditions conditions) {
    if (wide == 0) {
        return Zero(sign, conditions);
    }
    const int shift = LeadingZeros(wide);
    wide <<= shift;
    exponent -= shift;
    if (exponent <= 0) {
        // Only all ones with a round bit, just below 2^−16382, reaches it when rounded at 64 bits.
        const bool roundsToNormal = exponent == 0 && static_cast<std::uint64_t>(wide >> 64) == UINT64_MAX &&
                                    static_cast<std::uint64_t>(wide) >= kHalf;
        const bool tiny = !x87::kTininessAfterRounding || !roundsToNormal;
        // Denormalised, to be rounded at the denormal's last place.
        wide = ShiftRightJam(wide, 1 - exponent);
        exponent = 0;
        if (tiny && static_cast<std::uint64_t>(wide) != 0) {
            conditions |= kUnderflow;
        }
    }
    const extended_internal::Rounded rounded =
        extended_internal::RoundToNearestEven(exponent, static_cast<std::uint64_t>(wide >> 64), static_cast<std::uint64_t>(wide));
    if (rounded.inexact) {
        conditions |= kInexact;
    }
    exponent = rounded.exponent;
    if (exponent == 0 && rounded.significand >= kIntegerBit) {
        exponent = 1;  // a denormal rounded up to the smallest normal number
    }
    if (exponent >= kInfinityExponent) {
        return Infinity(sign, conditions | kOverflow | kInexact);
    }
    return Packed(sign, exponent, rounded.significand, conditions);
}

// The result of an operation with a NaN or a refused operand.
Extended NaNResult(Extended a, Extended b, Conditions conditions) {
    if (IsRefused(a) || IsRefused(b)) {
        return DefaultNaN(conditions);
    }
    if (IsSignalling(a) || IsSignalling(b)) {
        conditions |= kInvalid;
    }
    const Extended nan = !IsTrueNaN(b) || (IsTrueNaN(a) && x87::WinsOver(a.Significand(), a.SignBit(), b.Significand())) ? a : b;
    return Packed(nan.SignBit(), kInfinityExponent, nan.Significand() | x87::kQuietBit, conditions);
}

}  // namespace

// a + b, or a − b with `subtract`: b's sign flipped, unless b is a NaN.
Extended extended_internal::Sum(Extended a, Extended b, bool subtract) {
    const Conditions conditions = a.conditions | b.conditions;
    if (a.IsNaN() || b.IsNaN()) {
        return NaNResult(a, b, conditions);
    }
    const bool signA = a.SignBit();
    const bool signB = b.SignBit() != subtract;
    if (a.IsInf() || b.IsInf()) {
        if (a.IsInf() && b.IsInf() && signA != signB) {
            return DefaultNaN(conditions);
        }
        return Infinity(a.IsInf() ? signA : signB, conditions);
    }
    if (a.IsZero() && b.IsZero()) {
        return Zero(signA && signB, conditions);  // to nearest, −0 only for −0 + −0
    }
    if (a.IsZero() || b.IsZero()) {
        // The other operand exactly, a pseudo-denormal normalised.
        const Unpacked x = a.IsZero() ? Unpack(b) : Unpack(a);
        return RoundPack(a.IsZero() ? signB : signA, x.exponent, Wide{x.significand} << 64, conditions);
    }
    Unpacked x = Unpack(a);
    Unpacked y = Unpack(b);
    x.sign = signA;
    y.sign = signB;
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        std::swap(x, y);
    }
    // |x| >= |y|. Two bits of headroom: the sum cannot carry out, and a difference that cancels more
    // than two leading bits comes from a shift of at most one place, which is exact.
    const Wide larger = Wide{x.significand} << 62;
    const Wide smaller = ShiftRightJam(Wide{y.significand} << 62, x.exponent - y.exponent);
    if (x.sign == y.sign) {
        return RoundPack(x.sign, x.exponent + 2, larger + smaller, conditions);
    }
    if (larger == smaller) {
        return Zero(false, conditions);  // an exact cancellation gives +0
    }
    return RoundPack(x.sign, x.exponent + 2, larger - smaller, conditions);
}

namespace {

// |a| <=> |b| for numbers that are not NaNs.
std::strong_ordering CompareMagnitudes(Extended a, Extended b) {
    if (a.IsZero() || b.IsZero()) {
        return !a.IsZero() <=> !b.IsZero();
    }
    if (a.IsInf() || b.IsInf()) {
        return a.IsInf() <=> b.IsInf();
    }
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    if (x.exponent != y.exponent) {
        return x.exponent <=> y.exponent;
    }
    return x.significand <=> y.significand;
}

}  // namespace

Extended Extended::Abs() const {
    Extended x = FromBits(signAndExponent_ & 0x7FFF, significand_);
    x.conditions = conditions;
    return x;
}

Extended operator-(Extended x) {
    x.signAndExponent_ ^= 0x8000;
    return x;
}

int Extended::BinaryExponent() const {
    if (IsNaN() || IsInf() || IsZero()) {
        return 0;
    }
    return Unpack(*this).exponent - kBias + 1;
}

int Extended::DecimalExponentEstimate() const {
    if (IsNaN() || IsInf() || IsZero()) {
        return 0;
    }
    return extended_internal::DecimalExponentOfPowerOfTwo(std::int64_t{BinaryExponent()} - 1);
}

Extended Extended::FromMagnitude(bool negative, std::span<const std::uint64_t> words) {
    std::size_t top = words.size();
    while (top > 0 && words[top - 1] == 0) {
        --top;
    }
    if (top == 0) {
        return Zero(negative, {});
    }
    const std::size_t lead = top - 1;
    const int zeros = std::countl_zero(words[lead]);
    // The leading one's place: 2^place <= magnitude < 2^(place + 1).
    const auto place = static_cast<std::int64_t>(lead) * 64 + 63 - zeros;
    if (place + kBias >= kInfinityExponent) {
        return Infinity(negative, kOverflow | kInexact);
    }
    // The 128 bits from the leading one down, normalised here so that the jammed bit stays below them.
    Wide wide = Wide{words[lead]} << (64 + zeros);
    bool below = false;
    if (lead >= 1) {
        wide |= Wide{words[lead - 1]} << zeros;
    }
    if (lead >= 2) {
        const std::uint64_t third = words[lead - 2];
        if (zeros != 0) {
            wide |= third >> (64 - zeros);
        }
        below = (third << zeros) != 0 || std::any_of(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(lead - 2),
                                                     [](std::uint64_t w) { return w != 0; });
    }
    return RoundPack(negative, static_cast<int>(place) + kBias, wide | (below ? 1 : 0), {});
}

Extended Extended::FromIeeeBits(std::uint64_t bits, int exponentBits, int fractionBits) {
    const bool sign = ((bits >> (exponentBits + fractionBits)) & 1) != 0;
    const int field = static_cast<int>((bits >> fractionBits) & ((std::uint64_t{1} << exponentBits) - 1));
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
    const int bias = (1 << (exponentBits - 1)) - 1;
    if (field == (1 << exponentBits) - 1) {
        return fraction == 0 ? Infinity(sign, {})
                             : Packed(sign, kInfinityExponent, kIntegerBit | x87::kQuietBit | fraction << (63 - fractionBits), {});
    }
    // significand × 2^exponent, the implicit bit in the significand of a normal number.
    const std::uint64_t significand = field == 0 ? fraction : fraction | std::uint64_t{1} << fractionBits;
    const int exponent = std::max(field, 1) - bias - fractionBits;
    return RoundPack(sign, exponent + kBias + 127, Wide{significand}, {});  // exact: 53 bits at most
}

double Extended::ToDouble() const {
    constexpr int kDoubleBias = 1023;
    constexpr int kDoubleFractionBits = 52;
    constexpr std::uint64_t kDoubleSign = 0x8000'0000'0000'0000;
    constexpr std::uint64_t kDoubleInfinity = 0x7FF0'0000'0000'0000;
    if (IsRefused(*this)) {
        return Extended::FromBits(x87::kDefaultNaNSignAndExponent, x87::kDefaultNaNSignificand).ToDouble();
    }
    const std::uint64_t sign = SignBit() ? kDoubleSign : 0;
    if (IsNaN()) {
        // The fraction's top 52 bits, quiet; the x87 drops the rest.
        return DoubleOfBits(sign | kDoubleInfinity | ((significand_ | x87::kQuietBit) & ~kIntegerBit) >> 11);
    }
    if (IsInf()) {
        return DoubleOfBits(sign | kDoubleInfinity);
    }
    if (IsZero()) {
        return DoubleOfBits(sign);
    }
    const Unpacked x = Unpack(*this);
    const int exponent = x.exponent - kBias;  // 2^exponent <= |x| < 2^(exponent + 1)
    if (exponent > kDoubleBias) {
        return DoubleOfBits(sign | kDoubleInfinity);
    }
    // The double's last place: 2^(exponent − 52) for a normal double, 2^−1074 for a subnormal one.
    const int lastPlace = std::max(exponent - kDoubleFractionBits, 1 - kDoubleBias - kDoubleFractionBits);
    // The units of the last place in the high word, the rest in the low word.
    const Wide wide = ShiftRightJam(Wide{x.significand} << 64, lastPlace - exponent + 63);
    auto units = static_cast<std::uint64_t>(wide >> 64);
    const auto below = static_cast<std::uint64_t>(wide);
    if (below > kHalf || (below == kHalf && (units & 1) != 0)) {
        ++units;
    }
    // A normal double's units hold its implicit bit, 2^52, which adds one to the exponent field
    // written here; a carry out of rounding adds one more, past the largest double up to infinity.
    const auto field = static_cast<std::uint64_t>(lastPlace + kDoubleBias + kDoubleFractionBits - 1);
    return DoubleOfBits(sign | ((field << kDoubleFractionBits) + units));
}

Extended::RoundedInteger Extended::RoundToInteger() const {
    const RoundedInteger invalid{x87::kIntegerIndefinite, conditions | kInvalid};
    if (IsNaN() || IsInf()) {
        return invalid;
    }
    if (IsZero()) {
        return {0, conditions};
    }
    const Unpacked x = Unpack(*this);
    const int exponent = x.exponent - kBias;  // 2^exponent <= |x| < 2^(exponent + 1)
    if (exponent > 63) {
        return invalid;
    }
    // The integer part in the high word, the fraction in the low word.
    const Wide wide = ShiftRightJam(Wide{x.significand} << 64, 63 - exponent);
    auto integer = static_cast<std::uint64_t>(wide >> 64);
    const auto fraction = static_cast<std::uint64_t>(wide);
    if (fraction > kHalf || (fraction == kHalf && (integer & 1) != 0)) {
        ++integer;  // no wrap: a fraction means exponent < 63, so integer < 2^63
    }
    if (integer > (x.sign ? kIntegerBit : kIntegerBit - 1)) {
        return invalid;
    }
    return {static_cast<std::int64_t>(x.sign ? 0 - integer : integer), conditions | (fraction != 0 ? kInexact : Conditions{})};
}

Extended extended_internal::Product(Extended a, Extended b) {
    const Conditions conditions = a.conditions | b.conditions;
    if (a.IsNaN() || b.IsNaN()) {
        return NaNResult(a, b, conditions);
    }
    const bool sign = a.SignBit() != b.SignBit();
    if (a.IsInf() || b.IsInf()) {
        return a.IsZero() || b.IsZero() ? DefaultNaN(conditions) : Infinity(sign, conditions);
    }
    if (a.IsZero() || b.IsZero()) {
        return Zero(sign, conditions);
    }
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    return RoundPack(sign, x.exponent + y.exponent - kBias + 1, Wide{x.significand} * y.significand, conditions);
}

Extended extended_internal::Quotient(Extended a, Extended b) {
    const Conditions conditions = a.conditions | b.conditions;
    if (a.IsNaN() || b.IsNaN()) {
        return NaNResult(a, b, conditions);
    }
    const bool sign = a.SignBit() != b.SignBit();
    if (a.IsInf()) {
        return b.IsInf() ? DefaultNaN(conditions) : Infinity(sign, conditions);  // ∞/0 is ∞, no division by zero
    }
    if (b.IsInf()) {
        return Zero(sign, conditions);
    }
    if (b.IsZero()) {
        return a.IsZero() ? DefaultNaN(conditions) : Infinity(sign, conditions | kZeroDivide);
    }
    if (a.IsZero()) {
        return Zero(sign, conditions);
    }
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    const extended_internal::SignificandQuotient quotient = extended_internal::DivideSignificands(x.significand, y.significand);
    return RoundPack(sign, x.exponent - y.exponent + kBias + 63 - quotient.shift,
                     (Wide{quotient.quotient} << 64) | quotient.below, conditions);
}

Extended extended_internal::ProductOfAny(std::span<const Extended> factors) {
    Extended product = factors[0];
    for (const Extended factor : factors.subspan(1)) {
        product *= factor;
    }
    return product;
}

Extended extended_internal::SumOfAny(std::span<const Extended> terms) {
    Extended sum = terms[0];
    for (const Extended term : terms.subspan(1)) {
        sum += term;
    }
    return sum;
}

bool operator==(Extended a, Extended b) {
    return (a <=> b) == 0;
}

std::partial_ordering operator<=>(Extended a, Extended b) {
    if (a.IsNaN() || b.IsNaN()) {
        return std::partial_ordering::unordered;
    }
    if (a.IsZero() && b.IsZero()) {
        return std::partial_ordering::equivalent;
    }
    if (a.SignBit() != b.SignBit()) {
        return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    const std::strong_ordering magnitudes = CompareMagnitudes(a, b);
    return a.SignBit() ? 0 <=> magnitudes : magnitudes;
}

}  // namespace extended
