/*
 * Gives tables of exact operand encodings with the outcome expected for each: arithmetic, rounding
 * to a 64-bit integer, conversion from one, and ordering. A row stores Bits, which Value turns
 * into numbers; Apply runs the operator that the row's operation names, and SameBits can then hold
 * the outcome against the expected encoding. ApplyChain does the same for products and sums of
 * several operands, which come in a vector instead of a table row. The tables are inline constants
 * and the helpers inline or templates, so several test sources can include them together.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "extended/extended.h"
#include "extended_bits.h"

// The edge cases of extended::Extended, one row per rule of the x87's arithmetic, with the bits and the
// flags that the x87 gave for them (extended_x87_test checks that it still does), and what the tests
// need to run them.
namespace extended::test {

// An encoding as a plain aggregate, so that a table row can spell it in nested braces, including
// encodings that stand for no number. A normal number's value is significand / 2^63 × 2^(exponent
// − 16383): {0x4000, 0xA000000000000000} is 1.25 × 2 = 2.5.
struct Bits {
    // The sign is bit 15 and the biased exponent the 15 bits below it: 0xC000 is a negative number
    // with exponent 0x4000.
    std::uint16_t signAndExponent;
    // The integer bit is stored, as bit 63. A normal number has it set; with a nonzero exponent
    // and the bit clear, the encoding is one that the x87 refuses, such as 3FFF:4000000000000000.
    std::uint64_t significand;

    constexpr Extended Value() const { return Extended::FromBits(signAndExponent, significand); }
};

// Equality of numbers would not do here: it takes +0 and -0 as equal, and a pseudo-denormal and
// its normal twin, while a NaN differs even from itself. The expected results fix the sign of a
// zero and the payload of a NaN, so both fields are compared as integers.
inline bool SameBits(Extended x, Extended y) {
    return x.SignAndExponent() == y.SignAndExponent() && x.Significand() == y.Significand();
}

// Symbol uses the values as indexes, so the order here must match kSymbols, and a new operation
// needs an entry there and a case in Apply.
enum class Operation { kAdd, kSubtract, kMultiply, kDivide };

// Gives back the number alone; the conditions that the operation raises are not part of the
// result. The order of a and b counts: a is the minuend or the dividend.
inline Extended Apply(Operation operation, Extended a, Extended b) {
    switch (operation) {
        case Operation::kAdd: return a + b;
        case Operation::kSubtract: return a - b;
        case Operation::kMultiply: return a * b;
        case Operation::kDivide: return a / b;
    }
    // Reached only by a value that is no enumerator, as each case above returns; it gives the
    // function a result on that path too.
    return {};
}

// ProductOf takes its factors as separate arguments, so the indexes 0, 1, 2 unfold a vector of
// three into ProductOf(factors[0], factors[1], factors[2]). The vector must have at least as many
// elements as there are indexes, since [] checks no bounds.
template <std::size_t... k>
Extended ProductOfAll(const std::vector<Extended>& factors, std::index_sequence<k...>) {
    return ProductOf(factors[k]...);
}

// ProductOf (kMultiply) of 2 to 5 factors, as many as the correlation's terms have, or SumOf (kAdd).
inline Extended ApplyChain(Operation operation, const std::vector<Extended>& operands) {
    // SumOf receives the vector whole, so the number of summands needs no case of its own.
    if (operation == Operation::kAdd) {
        return SumOf(operands);
    }
    // The number of arguments is fixed at compile time, so each size known only at run time needs
    // its own instantiation. Any operation other than kAdd comes here and is multiplied.
    switch (operands.size()) {
        case 2: return ProductOfAll(operands, std::make_index_sequence<2>());
        case 3: return ProductOfAll(operands, std::make_index_sequence<3>());
        case 4: return ProductOfAll(operands, std::make_index_sequence<4>());
        // Stands for five factors: it reads operands[0] to operands[4], so a size outside 2 to 5
        // must not get here.
        default: return ProductOfAll(operands, std::make_index_sequence<5>());
    }
}

// The returned pointer outlives the call, because it points to a string literal and not into the
// local array.
inline const char* Symbol(Operation operation) {
    constexpr const char* kSymbols[] = {"+", "-", "*", "/"};
    return kSymbols[static_cast<int>(operation)];
}

// One operation with everything expected of it. In "a tie rounds to even, up", a is 1 + 2^-63 and
// b is 2^-64, as 0x3FBF is 64 below 0x3FFF. The sum lies halfway between the significands ending
// in 1 and 2, so the even one, 2, is the result and kInexact the condition.
struct ArithmeticCase {
    // Names a rule, not a row: rows with swapped operands or other signs share the same text, so
    // the text alone does not tell which of them failed.
    const char* rule;
    Operation operation;
    // The result is meant bit for bit. An invalid operation on operands that are not NaNs expects
    // the default NaN FFFF:C000000000000000, while a NaN operand passes on its own sign and
    // payload, with bit 62 set.
    Bits a, b, result;
    // The whole set of conditions, {} for none. Two products that both give the smallest normal
    // number differ only here. One is 2^-16382 × (1 − 2^-126), which rounds up to that number at
    // 64 bits already, so it is not tiny and is just inexact. The other is 2^-16382 − 2^-16446,
    // exact at 64 bits but below the normal range, so its rounding as a subnormal raises
    // kUnderflow as well.
    Conditions conditions;
};

// Shorthands: 3FFF:8000000000000000 is 1, 7FFF:8000000000000000 infinity, 7FFE:FFFFFFFFFFFFFFFF the
// largest number, 0001:8000000000000000 the smallest normal one; 7FFF with bit 62 set a quiet NaN.
inline constexpr ArithmeticCase kArithmeticCases[] = {
    // NaN operands
    {"a quiet NaN wins over a signalling one", Operation::kAdd, {0x7FFF, 0xBFFFFFFFFFFFFFFF}, {0xFFFF, 0xC000000000000001}, {0xFFFF, 0xC000000000000001}, kInvalid},
    {"a quiet NaN wins over a signalling one", Operation::kAdd, {0xFFFF, 0xC000000000000001}, {0x7FFF, 0xBFFFFFFFFFFFFFFF}, {0xFFFF, 0xC000000000000001}, kInvalid},
    {"of two quiet NaNs the larger significand wins", Operation::kMultiply, {0x7FFF, 0xC000000000000001}, {0xFFFF, 0xC000000000000002}, {0xFFFF, 0xC000000000000002}, {}},
    {"of two quiet NaNs the larger significand wins", Operation::kMultiply, {0xFFFF, 0xC000000000000002}, {0x7FFF, 0xC000000000000001}, {0xFFFF, 0xC000000000000002}, {}},
    {"of two signalling NaNs the larger significand wins", Operation::kDivide, {0x7FFF, 0x8000000000000001}, {0xFFFF, 0x8000000000000002}, {0xFFFF, 0xC000000000000002}, kInvalid},
    {"of two signalling NaNs the larger significand wins", Operation::kDivide, {0xFFFF, 0x8000000000000002}, {0x7FFF, 0x8000000000000001}, {0xFFFF, 0xC000000000000002}, kInvalid},
    {"on a tie of significands the positive NaN wins", Operation::kAdd, {0xFFFF, 0xC000000000000005}, {0x7FFF, 0xC000000000000005}, {0x7FFF, 0xC000000000000005}, {}},
    {"on a tie of significands the positive NaN wins", Operation::kSubtract, {0x7FFF, 0x8000000000000005}, {0xFFFF, 0x8000000000000005}, {0x7FFF, 0xC000000000000005}, kInvalid},
    {"a signalling NaN comes out quieted", Operation::kSubtract, {0x3FFF, 0x8000000000000000}, {0xFFFF, 0x8000000000000003}, {0xFFFF, 0xC000000000000003}, kInvalid},
    {"subtraction does not flip a NaN's sign", Operation::kSubtract, {0x3FFF, 0x8000000000000000}, {0x7FFF, 0xC000000000000003}, {0x7FFF, 0xC000000000000003}, {}},
    {"a quiet NaN beside a number raises nothing", Operation::kMultiply, {0xFFFF, 0xC000000000000003}, {0x0000, 0x0000000000000000}, {0xFFFF, 0xC000000000000003}, {}},
    // Invalid operations give the default NaN
    {"0/0", Operation::kDivide, {0x0000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, {0xFFFF, 0xC000000000000000}, kInvalid},
    {"inf - inf", Operation::kAdd, {0x7FFF, 0x8000000000000000}, {0xFFFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}, kInvalid},
    {"inf - inf", Operation::kSubtract, {0xFFFF, 0x8000000000000000}, {0xFFFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}, kInvalid},
    {"0 x inf", Operation::kMultiply, {0x8000, 0x0000000000000000}, {0x7FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}, kInvalid},
    {"inf/inf", Operation::kDivide, {0xFFFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}, kInvalid},
    // Encodings the x87 refuses, and the pseudo-denormal it reads
    {"an unnormal is refused", Operation::kAdd, {0x3FFF, 0x4000000000000000}, {0x3FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}, kInvalid},
    {"a pseudo-zero is refused", Operation::kMultiply, {0x0000, 0x0000000000000000}, {0x3FFF, 0x0000000000000000}, {0xFFFF, 0xC000000000000000}, kInvalid},
    {"a pseudo-infinity is refused", Operation::kDivide, {0x3FFF, 0x8000000000000000}, {0x7FFF, 0x0000000000000000}, {0xFFFF, 0xC000000000000000}, kInvalid},
    {"a pseudo-NaN is refused", Operation::kSubtract, {0x7FFF, 0x4000000000000001}, {0x3FFF, 0x8000000000000000}, {0xFFFF, 0xC000000000000000}, kInvalid},
    {"a refused operand wins over a NaN", Operation::kAdd, {0x7FFF, 0xC000000000000001}, {0x4000, 0x7FFFFFFFFFFFFFFF}, {0xFFFF, 0xC000000000000000}, kInvalid},
    {"a refused operand wins over a NaN", Operation::kAdd, {0xBFFF, 0x0000000000000001}, {0x7FFF, 0x8000000000000001}, {0xFFFF, 0xC000000000000000}, kInvalid},
    {"a pseudo-denormal is read with exponent 1", Operation::kAdd, {0x0000, 0x8000000000000001}, {0x0000, 0x0000000000000000}, {0x0001, 0x8000000000000001}, {}},
    {"a pseudo-denormal is read with exponent 1", Operation::kMultiply, {0x8000, 0x8000000000000000}, {0x4000, 0x8000000000000000}, {0x8002, 0x8000000000000000}, {}},
    // Rounding to nearest, ties to even
    {"a tie rounds to even, down", Operation::kAdd, {0x3FFF, 0x8000000000000000}, {0x3FBF, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}, kInexact},
    {"a tie rounds to even, up", Operation::kAdd, {0x3FFF, 0x8000000000000001}, {0x3FBF, 0x8000000000000000}, {0x3FFF, 0x8000000000000002}, kInexact},
    {"more than a tie rounds up", Operation::kAdd, {0x3FFF, 0x8000000000000000}, {0x3FBF, 0x8000000000000001}, {0x3FFF, 0x8000000000000001}, kInexact},
    {"a bit far below the tie breaks it", Operation::kSubtract, {0x3FFF, 0x8000000000000000}, {0x3FBE, 0x8000000000000001}, {0x3FFE, 0xFFFFFFFFFFFFFFFF}, kInexact},
    {"a tie below a power of two rounds to it", Operation::kSubtract, {0x3FFF, 0x8000000000000000}, {0x3FBE, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}, kInexact},
    {"far below the last place only the inexact remains", Operation::kSubtract, {0x3FFF, 0x8000000000000000}, {0x3F37, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}, kInexact},
    {"a remainder far below breaks a tie of the quotient", Operation::kDivide, {0x3FFF, 0x9257A598E04BAC43}, {0x3FFF, 0xB11624273BFD1D33}, {0x3FFE, 0xD38E3EE8EC05ED03}, kInexact},
    {"1/3", Operation::kDivide, {0x3FFF, 0x8000000000000000}, {0x4000, 0xC000000000000000}, {0x3FFD, 0xAAAAAAAAAAAAAAAB}, kInexact},
    {"a cancellation is exact", Operation::kSubtract, {0x3FFF, 0x8000000000000000}, {0x3FFE, 0xFFFFFFFFFFFFFFFF}, {0x3FBF, 0x8000000000000000}, {}},
    // Below the normal range: tininess after rounding, gradual underflow
    {"not tiny: rounds to the smallest normal at 64 bits", Operation::kMultiply, {0x2000, 0xFFFFFFFFFFFFFFFE}, {0x1FFF, 0x8000000000000001}, {0x0001, 0x8000000000000000}, kInexact},
    {"tiny: exact at 64 bits, rounds to the smallest normal as a subnormal", Operation::kMultiply, {0x2000, 0xFFFFFFFFFFFFFFFF}, {0x1FFF, 0x8000000000000000}, {0x0001, 0x8000000000000000}, kUnderflow | kInexact},
    {"an exact subnormal result raises nothing", Operation::kMultiply, {0x2000, 0xFFFFFFFFFFFFFFFE}, {0x1FFF, 0x8000000000000000}, {0x0000, 0x7FFFFFFFFFFFFFFF}, {}},
    {"a subnormal result rounds at its own last place", Operation::kDivide, {0x0001, 0xC000000000000000}, {0x4000, 0xA000000000000000}, {0x0000, 0x4CCCCCCCCCCCCCCD}, kUnderflow | kInexact},
    {"half the smallest subnormal rounds to even, to zero", Operation::kDivide, {0x0001, 0x8000000000000000}, {0x403F, 0x8000000000000000}, {0x0000, 0x0000000000000000}, kUnderflow | kInexact},
    {"1.5 smallest subnormals round to even, to two", Operation::kDivide, {0x8001, 0xC000000000000000}, {0x403F, 0x8000000000000000}, {0x8000, 0x0000000000000001}, kUnderflow | kInexact},
    {"subnormals add exactly", Operation::kAdd, {0x0000, 0x0000000000000001}, {0x0000, 0x0000000000000001}, {0x0000, 0x0000000000000002}, {}},
    {"a subnormal sum carries into the normal range", Operation::kAdd, {0x0000, 0x7FFFFFFFFFFFFFFF}, {0x0000, 0x0000000000000001}, {0x0001, 0x8000000000000000}, {}},
    // Above the normal range, and division by zero
    {"overflow gives infinity", Operation::kMultiply, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x4000, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, kOverflow | kInexact},
    {"overflow gives infinity", Operation::kMultiply, {0xFFFE, 0xFFFFFFFFFFFFFFFF}, {0x4000, 0x8000000000000000}, {0xFFFF, 0x8000000000000000}, kOverflow | kInexact},
    {"a tie above the largest number overflows", Operation::kAdd, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x7FBE, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, kOverflow | kInexact},
    {"less than a tie above the largest number stays", Operation::kAdd, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, {0x7FBD, 0xFFFFFFFFFFFFFFFF}, {0x7FFE, 0xFFFFFFFFFFFFFFFF}, kInexact},
    {"division by zero gives infinity", Operation::kDivide, {0x3FFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x7FFF, 0x8000000000000000}, kZeroDivide},
    {"division by zero gives infinity", Operation::kDivide, {0x3FFF, 0x8000000000000000}, {0x8000, 0x0000000000000000}, {0xFFFF, 0x8000000000000000}, kZeroDivide},
    {"inf/0 is inf without division by zero", Operation::kDivide, {0x7FFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {0x7FFF, 0x8000000000000000}, {}},
    // Signs of zeros
    {"an exact cancellation gives +0", Operation::kSubtract, {0x3FFF, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {}},
    {"an exact cancellation gives +0", Operation::kAdd, {0xBFFF, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}, {0x0000, 0x0000000000000000}, {}},
    {"-0 + -0 is -0", Operation::kAdd, {0x8000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, {}},
    {"+0 + -0 is +0", Operation::kAdd, {0x0000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, {0x0000, 0x0000000000000000}, {}},
    {"-0 - +0 is -0", Operation::kSubtract, {0x8000, 0x0000000000000000}, {0x0000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, {}},
    {"a zero product has the sign of the product", Operation::kMultiply, {0x0000, 0x0000000000000000}, {0xBFFF, 0x8000000000000000}, {0x8000, 0x0000000000000000}, {}},
};

// A number and the 64-bit signed integer it must round to, to nearest with ties to even.
struct RoundingCase {
    const char* rule;
    Bits x;
    std::int64_t value;
    // kInexact marks a dropped fraction. An out-of-range number expects kInvalid alone, even where
    // it has a fraction, as 2^63 − 1/2 has.
    Conditions conditions;
};

// Also a proper result: -2^63 itself gives the same integer. Only the conditions tell the two
// apart, kInvalid for a number that has no integer and none or kInexact for one that rounds to
// -2^63.
inline constexpr std::int64_t kIntegerIndefinite = INT64_MIN;

// The range applies to the rounded integer, and it is not symmetric. 403D:FFFFFFFFFFFFFFFF is
// (2^64 − 1) / 2 = 2^63 − 1/2, a tie that goes to the even 2^63, one more than INT64_MAX, so it is
// invalid. With the sign bit set the same tie goes to -2^63, which fits, and the row expects
// INT64_MIN with kInexact.
inline constexpr RoundingCase kRoundingCases[] = {
    {"2.5 rounds to even, down", {0x4000, 0xA000000000000000}, 2, kInexact},
    {"3.5 rounds to even, up", {0x4000, 0xE000000000000000}, 4, kInexact},
    {"-2.5 rounds to even", {0xC000, 0xA000000000000000}, -2, kInexact},
    {"0.5 rounds to zero", {0x3FFE, 0x8000000000000000}, 0, kInexact},
    {"more than a half rounds up", {0x3FFE, 0x8000000000000001}, 1, kInexact},
    {"a subnormal rounds to zero", {0x0000, 0x0000000000000001}, 0, kInexact},
    {"a pseudo-denormal rounds to zero", {0x0000, 0x8000000000000000}, 0, kInexact},
    {"-0 gives 0", {0x8000, 0x0000000000000000}, 0, {}},
    {"2^63 - 1 is exact", {0x403D, 0xFFFFFFFFFFFFFFFE}, INT64_MAX, {}},
    {"2^63 - 1/2 rounds to 2^63, out of range", {0x403D, 0xFFFFFFFFFFFFFFFF}, kIntegerIndefinite, kInvalid},
    {"2^63 is out of range", {0x403E, 0x8000000000000000}, kIntegerIndefinite, kInvalid},
    {"-2^63 is in range", {0xC03E, 0x8000000000000000}, INT64_MIN, {}},
    {"-(2^63 - 1/2) rounds to -2^63, in range", {0xC03D, 0xFFFFFFFFFFFFFFFF}, INT64_MIN, kInexact},
    {"below -2^63 is out of range", {0xC03E, 0x8000000000000001}, kIntegerIndefinite, kInvalid},
    {"the largest number is out of range", {0x7FFE, 0xFFFFFFFFFFFFFFFF}, kIntegerIndefinite, kInvalid},
    {"an infinity is invalid", {0xFFFF, 0x8000000000000000}, kIntegerIndefinite, kInvalid},
    {"a quiet NaN is invalid", {0x7FFF, 0xC000000000000000}, kIntegerIndefinite, kInvalid},
    {"a signalling NaN is invalid", {0x7FFF, 0x8000000000000001}, kIntegerIndefinite, kInvalid},
    {"an unnormal is invalid", {0x3FFF, 0x4000000000000000}, kIntegerIndefinite, kInvalid},
};

// The opposite direction, from integer to number. The 64-bit significand holds the magnitude of
// every 64-bit signed integer, so no row needs a field for conditions.
struct IntegerCase {
    std::int64_t value;
    Bits x;  // exact, no condition
};

// The magnitude is shifted left until its top bit is bit 63, and the exponent is 0x3FFF plus that
// bit's original position. 10 is binary 1010 with its top bit at 3, hence 0x4002 and
// 0xA000000000000000. 1000000007 has its top bit at 29, hence 0x401C, or 0xC01C with the sign.
// Zero has no top bit and is all zeros. The magnitude of INT64_MIN, 2^63, does not fit in a signed
// 64-bit integer, so a plain negation would overflow.
inline constexpr IntegerCase kIntegerCases[] = {
    {0, {0x0000, 0x0000000000000000}},
    {1, {0x3FFF, 0x8000000000000000}},
    {-1, {0xBFFF, 0x8000000000000000}},
    {10, {0x4002, 0xA000000000000000}},
    {-1000000007, {0xC01C, 0xEE6B281C00000000}},
    {INT64_MAX, {0x403D, 0xFFFFFFFFFFFFFFFE}},
    {INT64_MIN, {0xC03E, 0x8000000000000000}},
};

struct ComparisonCase {
    const char* rule;
    Bits a, b;
    // The place of a relative to b, so less means a < b. Swapping the operands would turn less
    // into greater and leave equivalent and unordered as they are.
    std::partial_ordering order;
};

// Comparing the raw fields goes wrong in several of these rows. Equal bits do not make a NaN or an
// unnormal equal to itself, and zeros of different sign are equal. 0001:8000000000000000 has the
// larger exponent field than 0000:FFFFFFFFFFFFFFFF, but the latter is read with exponent 1 too, so
// the significands decide and the first is less. Among negative numbers the larger magnitude is
// the smaller number: -1 is greater than -2 although 0x3FFF is below 0x4000.
inline constexpr ComparisonCase kComparisonCases[] = {
    {"a quiet NaN is unordered", {0x7FFF, 0xC000000000000000}, {0x3FFF, 0x8000000000000000}, std::partial_ordering::unordered},
    {"a NaN is unordered with itself", {0x7FFF, 0x8000000000000001}, {0x7FFF, 0x8000000000000001}, std::partial_ordering::unordered},
    {"an unnormal is unordered with itself", {0x3FFF, 0x4000000000000000}, {0x3FFF, 0x4000000000000000}, std::partial_ordering::unordered},
    {"a pseudo-infinity is unordered", {0x7FFF, 0x0000000000000000}, {0x7FFF, 0x8000000000000000}, std::partial_ordering::unordered},
    {"+0 == -0", {0x0000, 0x0000000000000000}, {0x8000, 0x0000000000000000}, std::partial_ordering::equivalent},
    {"a pseudo-denormal equals its normal twin", {0x0000, 0x8000000000000001}, {0x0001, 0x8000000000000001}, std::partial_ordering::equivalent},
    {"a pseudo-denormal is read with exponent 1", {0x0001, 0x8000000000000000}, {0x0000, 0xFFFFFFFFFFFFFFFF}, std::partial_ordering::less},
    {"infinity equals itself", {0x7FFF, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}, std::partial_ordering::equivalent},
    {"-inf is below the most negative number", {0xFFFF, 0x8000000000000000}, {0xFFFE, 0xFFFFFFFFFFFFFFFF}, std::partial_ordering::less},
    {"a subnormal is above +0", {0x0000, 0x0000000000000001}, {0x0000, 0x0000000000000000}, std::partial_ordering::greater},
    {"-0 is below a subnormal", {0x8000, 0x0000000000000000}, {0x0000, 0x0000000000000001}, std::partial_ordering::less},
    {"a negative subnormal is below +0", {0x8000, 0x0000000000000001}, {0x0000, 0x0000000000000000}, std::partial_ordering::less},
    {"-1 > -2", {0xBFFF, 0x8000000000000000}, {0xC000, 0x8000000000000000}, std::partial_ordering::greater},
    {"1 < 1 + 2^-63", {0x3FFF, 0x8000000000000000}, {0x3FFF, 0x8000000000000001}, std::partial_ordering::less},
    {"the smallest normal is above the largest subnormal", {0x0001, 0x8000000000000000}, {0x0000, 0x7FFFFFFFFFFFFFFF}, std::partial_ordering::greater},
};

}  // namespace extended::test
