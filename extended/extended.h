#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <span>

namespace extended {

// A set of the sticky conditions of the arithmetic. Each has the bit of its flag in the x87 status
// word, so a set reads as the flags that the x87 would show after the same operations.
struct Conditions {
    std::uint8_t bits = 0;

    explicit constexpr operator bool() const { return bits != 0; }
    friend constexpr Conditions operator|(Conditions a, Conditions b) {
        return {static_cast<std::uint8_t>(a.bits | b.bits)};
    }
    friend constexpr Conditions operator&(Conditions a, Conditions b) {
        return {static_cast<std::uint8_t>(a.bits & b.bits)};
    }
    constexpr Conditions& operator|=(Conditions other) { return *this = *this | other; }
    friend constexpr bool operator==(Conditions, Conditions) = default;
};

inline constexpr Conditions kInvalid{0x01};     // an operation without a defined result: 0/0, ∞ − ∞, a bad operand
inline constexpr Conditions kZeroDivide{0x04};  // a finite nonzero number divided by zero
inline constexpr Conditions kOverflow{0x08};    // a rounded result beyond the largest finite number
inline constexpr Conditions kUnderflow{0x10};   // a tiny result that is also inexact
inline constexpr Conditions kInexact{0x20};     // a result that rounding changed

// A number in the x87 80-bit extended format: sign, 15-bit biased exponent and a 64-bit significand
// whose top bit is the explicit integer bit. Every operation gives exactly the bits that the x87
// gives under the control word 0x037F (64-bit significand, round to nearest with ties to even, every
// exception masked), including for NaNs and for the encodings the x87 refuses; extended/x87_rules.h
// lists where the x87 chooses among what IEEE 754 allows.
//
// The conditions travel with the value instead of living in a processor's flags: every result
// carries the union of its operands' conditions and those its own operation raised, so a value
// tells every fault in its making, and two threads calculating at once cannot disturb each other.
//
// Example: FromInteger(1) / FromInteger(3) is FromBits(0x3FFD, 0xAAAAAAAAAAAAAAAB) with kInexact.
class Extended {
public:
    constexpr Extended() = default;  // +0, no condition

    // The number with these bits, without conditions. E.g. FromBits(0x4007, 0x8000000000000000) is 256.
    static constexpr Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        Extended x;
        x.significand_ = significand;
        x.signAndExponent_ = signAndExponent;
        return x;
    }

    // `value` exactly: every 64-bit integer fits in the significand.
    static constexpr Extended FromInteger(std::int64_t value);

    // The integer −1^negative × Σ words[k] × 2^(64k) of any size, its magnitude's words least
    // significant first, rounded to nearest with ties to even: kInexact where rounded, ±infinity with
    // kOverflow and kInexact from 2^16384 − 2^16319 on. E.g. {1, 1} (2^64 + 1) gives 2^64 with kInexact.
    static Extended FromMagnitude(bool negative, std::span<const std::uint64_t> words);

    // The number encoded as `bits` in the IEEE 754 binary format of `exponentBits` and `fractionBits`
    // (binary16: 5, 10; binary32: 8, 23; binary64: 11, 52), which the extended format holds exactly,
    // subnormals included: no condition. A NaN keeps its sign and fraction bits and comes out quiet,
    // as the x87 loads it, without the x87's invalid for a signalling one. E.g.
    // FromIeeeBits(0x3FF8000000000000, 11, 52) is 1.5, FromIeeeBits(1, 8, 23) is 2^−149.
    static Extended FromIeeeBits(std::uint64_t bits, int exponentBits, int fractionBits);

    constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    constexpr bool SignBit() const { return (signAndExponent_ & 0x8000) != 0; }
    // A NaN, or an encoding the x87 refuses as an operand (see x87_rules.h), as glibc's isnan tells.
    constexpr bool IsNaN() const;
    constexpr bool IsInf() const;
    constexpr bool IsZero() const;
    // Exponent 0 and integer bit 0, nonzero; a pseudo-denormal is normal, as glibc's fpclassify tells.
    constexpr bool IsSubnormal() const;

    // |x| and −x: the sign bit cleared or flipped, for every encoding, NaNs included; no condition.
    Extended Abs() const;
    friend Extended operator-(Extended x);

    // frexp's exponent: the e with 2^(e−1) <= |x| < 2^e for a finite nonzero x; 0 for a zero, an
    // infinity, a NaN or a refused encoding. E.g. 1 for 1, -16444 for the smallest subnormal.
    int BinaryExponent() const;

    // The decimal exponent from BinaryExponent b alone, in integer arithmetic: the E with
    // 10^E <= 2^(b−1) < 10^(E+1), so DecimalExponent(x) of powers_of_ten.h or one less. E.g. 1 for 100 (by 64), 2 for 128.
    int DecimalExponentEstimate() const;

    // x as the nearest double, ties to even, as the x87 stores it to a double: subnormal doubles
    // where x is that small, ±0 below them, ±inf beyond the largest double. A NaN keeps its sign and
    // its significand's top 52 fraction bits and comes out quiet; a refused encoding gives the default
    // NaN's, 0xFFF8000000000000. The conditions are dropped. E.g. 1/3 gives 0x3FD5555555555555.
    double ToDouble() const;

    // llrint: x rounded to a 64-bit integer, to nearest with ties to even (2.5 gives 2), with the
    // conditions of x and those of the rounding. A NaN, an infinity or a result outside the 64-bit
    // range gives INT64_MIN with kInvalid and without kInexact: 2^63 − ½ rounds to 2^63 and is out of
    // range, while −2^63 − ½ is not an extended number and −2^63 is in range.
    struct RoundedInteger {
        std::int64_t value;
        Conditions conditions;
    };
    RoundedInteger RoundToInteger() const;

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    Extended& operator+=(Extended other) { return *this = *this + other; }
    Extended& operator-=(Extended other) { return *this = *this - other; }
    Extended& operator*=(Extended other) { return *this = *this * other; }
    Extended& operator/=(Extended other) { return *this = *this / other; }

    // The IEEE comparisons: a NaN or a refused encoding is unordered with everything, itself
    // included, so == and every ordered comparison are false and != is true; +0 == −0.
    //
    // On the x87 an unordered comparison can also raise invalid. The reference here is GCC's code
    // for `long double`: <, >, <= and >= compile to the signalling fcomip, which raises invalid for
    // every NaN; == and != compile to the quiet fucomip, which raises it for a signalling NaN only
    // (both raise it for a refused encoding). A bool cannot carry that condition, and none is kept:
    // in the calculation a NaN is only ever made by an invalid operation, so every NaN that reaches
    // a comparison already carries kInvalid.
    friend bool operator==(Extended a, Extended b);
    friend std::partial_ordering operator<=>(Extended a, Extended b);

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;

public:
    // The sticky conditions of this value's making; last, so that a value fits in 16 bytes.
    Conditions conditions;
};

// first × rest[0] × rest[1] × …, multiplied from left to right with every product rounded: exactly
// the bits and conditions of the operators' chain, ProductOf(a, p, p, T) being a * p * p * T, found
// sooner because an intermediate product stays apart in sign, exponent and significand while normal.
template <typename... Factors>
    requires(std::same_as<Factors, Extended> && ...)
Extended ProductOf(Extended first, Factors... rest);

// ((terms[0] + terms[1]) + terms[2]) + …, added from left to right with every partial sum rounded:
// exactly the bits and conditions of the operators' chain, found sooner as ProductOf's. At least one term.
Extended SumOf(std::span<const Extended> terms);

}  // namespace extended

// Defines the inline members and operators above, with the internals they share.
#include "extended/extended_internal.h"
