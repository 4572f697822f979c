/*
 * Runs the operations of Extended on tables of 80-bit operands and compares bits and conditions
 * with the expected ones, issuing no x87 instruction itself. The arithmetic, rounding, integer and
 * comparison tables are shared through extended_cases.h, while the tests of exponents, classes,
 * signs and carried conditions hold their own rows. The chain test draws seeded random operands
 * and relies on the operators, so a failure in the arithmetic table makes its verdict doubtful
 * too. Values are compared as Hex text or with SameBits, because == would make a NaN differ from
 * itself and would take +0 and -0 for the same.
 */
#include "extended/extended.h"

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extended_cases.h"
#include "extended_operands.h"

namespace extended::test {
namespace {

std::string Describe(Conditions conditions) {
    return "conditions 0x" + std::to_string(conditions.bits);
}

TEST(Extended, ArithmeticFollowsTheX87) {
    for (const ArithmeticCase& row : kArithmeticCases) {
        const Extended a = row.a.Value();
        const Extended b = row.b.Value();
        SCOPED_TRACE(std::string(row.rule) + ": " + Hex(a) + " " + Symbol(row.operation) + " " + Hex(b));
        const Extended result = Apply(row.operation, a, b);
        EXPECT_EQ(Hex(result), Hex(row.result.Value()));
        // The bits alone cannot show a missing or extra condition: 1 + 0 and 1 + 2^-70 both store
        // 1, but only the second is inexact.
        EXPECT_EQ(Describe(result.conditions), Describe(row.conditions));
    }
}

// On every target, where extended_x87_test cannot check the chains: the operators' chain is the
// reference, which the table above checks.
TEST(Extended, ChainsAreTheOperatorsChains) {
    for (const Operation operation : {Operation::kMultiply, Operation::kAdd}) {
        // The operation's value is added to the seed, so sums and products draw from different
        // streams, and the fixed base makes a failing chain come back on the next run.
        OperandSource source(0x5EED6000 + static_cast<std::uint64_t>(operation));
        for (int i = 0; i < 100'000; ++i) {
            // The length cycles with i: 2 to 15 operands for sums and 2 to 5 for products. For a
            // sum, i = 13 gives 15 and i = 14 starts again at 2. It never falls below the two
            // operands that Chain requires, so operands[0] exists.
            const std::vector<Extended> operands = source.Chain(operation, 2 + i % (operation == Operation::kAdd ? 14 : 4));
            Extended expected = operands[0];
            std::string chain = Hex(expected);
            for (std::size_t k = 1; k < operands.size(); ++k) {
                // Each step takes the rounded result of the step before it together with its
                // conditions, so expected ends up with the conditions of the whole chain, not just
                // those of the last step.
                expected = Apply(operation, expected, operands[k]);
                chain += std::string(" ") + Symbol(operation) + " " + Hex(operands[k]);
            }
            const Extended result = ApplyChain(operation, operands);
            // Both halves are needed: a chain that rounds once at the end can still reach the
            // right bits, and one that forgets an early step's conditions can differ in nothing
            // else.
            if (!SameBits(result, expected) || result.conditions != expected.conditions) {
                ADD_FAILURE() << chain << "\n  operators: " << Hex(expected) << " " << Describe(expected.conditions)
                              << "\n  chain:     " << Hex(result) << " " << Describe(result.conditions);
                // This leaves only the loop over the operands. ADD_FAILURE does not stop the test,
                // so the other operation is still checked, and each operation reports at most one
                // chain.
                break;
            }
        }
    }
}

TEST(Extended, RoundToIntegerFollowsTheX87) {
    for (const RoundingCase& row : kRoundingCases) {
        SCOPED_TRACE(std::string(row.rule) + ": " + Hex(row.x.Value()));
        const Extended::RoundedInteger rounded = row.x.Value().RoundToInteger();
        EXPECT_EQ(rounded.value, row.value);
        EXPECT_EQ(Describe(rounded.conditions), Describe(row.conditions));
    }
}

TEST(Extended, FromIntegerIsExact) {
    for (const IntegerCase& row : kIntegerCases) {
        SCOPED_TRACE(row.value);
        const Extended x = Extended::FromInteger(row.value);
        EXPECT_EQ(Hex(x), Hex(row.x.Value()));
        // No conversion may raise a condition, because the 64-bit significand holds the magnitude
        // of every int64: 2^63 - 1 needs 63 bits, and -2^63 is a single bit with the sign set.
        EXPECT_EQ(Describe(x.conditions), Describe({}));
    }
}

// Every operator against the order, with the operands both ways round.
void ExpectOrder(Extended a, Extended b, std::partial_ordering order) {
    // For an unordered pair the first five comparisons must all be false and != alone true. That
    // is why <= and >= are spelled out as two orders each: written as "not greater" or "not less",
    // they would expect true for a NaN.
    EXPECT_EQ(a < b, order == std::partial_ordering::less);
    EXPECT_EQ(a > b, order == std::partial_ordering::greater);
    EXPECT_EQ(a <= b, order == std::partial_ordering::less || order == std::partial_ordering::equivalent);
    EXPECT_EQ(a >= b, order == std::partial_ordering::greater || order == std::partial_ordering::equivalent);
    EXPECT_EQ(a == b, order == std::partial_ordering::equivalent);
    EXPECT_EQ(a != b, order != std::partial_ordering::equivalent);
}

TEST(Extended, ComparisonsFollowTheX87) {
    for (const ComparisonCase& row : kComparisonCases) {
        SCOPED_TRACE(std::string(row.rule) + ": " + Hex(row.a.Value()) + " vs " + Hex(row.b.Value()));
        ExpectOrder(row.a.Value(), row.b.Value(), row.order);
        // Comparing 0 with the order reverses it: less becomes greater and greater becomes less,
        // while equivalent and unordered stay as they are. One table row thus covers both operand
        // orders.
        ExpectOrder(row.b.Value(), row.a.Value(), 0 <=> row.order);
    }
}

TEST(Extended, BinaryExponentIsFrexps) {
    // The exponent is the one that leaves a fraction of at least 1/2 and below 1, so for a normal
    // number it is the biased exponent less 0x3FFE: 0x4007 gives 9, since 273.2 lies between 2^8
    // and 2^9. A subnormal counts from its highest set bit: the smallest is 2^-16445, which is 1/2
    // × 2^-16444. Zeros, infinities and NaNs are expected to give 0.
    struct Row {
        Bits x;
        int exponent;  // glibc's frexpl
    } const rows[] = {
        {{0x3FFF, 0x8000000000000000}, 1},       // 1
        {{0x4007, 0x8899999999999999}, 9},       // 273.2
        {{0xBFFD, 0xAAAAAAAAAAAAAAAB}, -1},      // -1/3
        {{0x3FBF, 0x8000000000000000}, -63},     // 2^-64
        {{0x7FFE, 0xFFFFFFFFFFFFFFFF}, 16384},   // the largest number
        {{0x0001, 0x8000000000000000}, -16381},  // the smallest normal number
        {{0x8000, 0x7FFFFFFFFFFFFFFF}, -16382},  // the largest subnormal, negative
        {{0x0000, 0x0000000000000001}, -16444},  // the smallest subnormal
        {{0x0000, 0x8000000000000000}, -16381},  // a pseudo-denormal, 2^-16382
        {{0x8000, 0x0000000000000000}, 0},       // -0
        {{0xFFFF, 0x8000000000000000}, 0},       // -inf
        {{0x7FFF, 0xC000000000000000}, 0},       // a NaN
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Hex(row.x.Value()));
        EXPECT_EQ(row.x.Value().BinaryExponent(), row.exponent);
    }
}

TEST(Extended, ClassifiesAsGlibc) {
    // At most one of the four is true in a row, and a normal number has none. An encoding with a
    // nonzero exponent field and bit 63 of the significand clear counts as a NaN, even where the
    // other bits resemble a zero or an infinity.
    struct Row {
        Bits x;
        bool nan, inf, zero, subnormal;  // glibc's isnan, isinf, fpclassify
    } const rows[] = {
        {{0x3FFF, 0x8000000000000000}, false, false, false, false},  // 1
        {{0x8000, 0x0000000000000000}, false, false, true, false},   // -0
        {{0x0000, 0x0000000000000001}, false, false, false, true},   // the smallest subnormal
        {{0x0000, 0x8000000000000000}, false, false, false, false},  // a pseudo-denormal is normal
        {{0xFFFF, 0x8000000000000000}, false, true, false, false},   // -inf
        {{0xFFFF, 0xC000000000000000}, true, false, false, false},   // the default NaN
        {{0x7FFF, 0x8000000000000001}, true, false, false, false},   // a signalling NaN
        {{0x7FFF, 0x0000000000000000}, true, false, false, false},   // a pseudo-infinity
        {{0x7FFF, 0x4000000000000000}, true, false, false, false},   // a pseudo-NaN
        {{0x3FFF, 0x4000000000000000}, true, false, false, false},   // an unnormal
        {{0x3FFF, 0x0000000000000000}, true, false, false, false},   // a pseudo-zero
    };
    for (const Row& row : rows) {
        const Extended x = row.x.Value();
        SCOPED_TRACE(Hex(x));
        EXPECT_EQ(x.IsNaN(), row.nan);
        EXPECT_EQ(x.IsInf(), row.inf);
        EXPECT_EQ(x.IsZero(), row.zero);
        EXPECT_EQ(x.IsSubnormal(), row.subnormal);
    }
}

TEST(Extended, SignOperationsChangeOnlyTheSignBit) {
    const Bits rows[] = {
        {0x3FFF, 0x8000000000000000},  // 1
        {0x0000, 0x0000000000000000},  // +0
        {0x8000, 0x0000000000000001},  // a negative subnormal
        {0xFFFF, 0x8000000000000000},  // -inf
        {0x7FFF, 0x8000000000000001},  // a signalling NaN stays signalling
        {0x3FFF, 0x4000000000000000},  // an unnormal stays refused
    };
    for (const Bits& row : rows) {
        Extended x = row.Value();
        // A condition is set beforehand so that the last two expectations can tell whether it was
        // carried over; with empty conditions, an operation that dropped them would pass
        // unnoticed.
        x.conditions = kOverflow;
        SCOPED_TRACE(Hex(x));
        const Extended negated = -x;
        const Extended magnitude = x.Abs();
        // The expected value is built from the row's bits, not by arithmetic, since arithmetic
        // would quiet the signalling NaN and turn the unnormal into the default NaN.
        EXPECT_EQ(Hex(negated), Hex(Extended::FromBits(row.signAndExponent ^ 0x8000, row.significand)));
        EXPECT_EQ(Hex(magnitude), Hex(Extended::FromBits(row.signAndExponent & 0x7FFF, row.significand)));
        EXPECT_EQ(negated.SignBit(), (row.signAndExponent & 0x8000) == 0);
        EXPECT_EQ(Describe(negated.conditions), Describe(kOverflow));
        EXPECT_EQ(Describe(magnitude.conditions), Describe(kOverflow));
    }
}

// A fault stays with every value made from the faulted one, which is how a calculation finds it.
TEST(Extended, ResultsCarryTheConditionsOfTheirOperands) {
    const Extended one = Extended::FromInteger(1);
    const Extended three = Extended::FromInteger(3);
    const Extended overflowed = Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF) * Extended::FromInteger(2);
    // A default-constructed Extended is zero, so this division yields an infinity and the
    // zero-divide condition. The rows below use it as an operand that is already marked.
    const Extended divided = one / Extended();
    Extended accumulated = one;
    // 1 plus the overflowed infinity is an infinity, and that times the infinity of 1/0 is one
    // again. Neither step is invalid or inexact in itself, so whatever accumulated holds at the
    // end came from its operands, through the compound operators.
    accumulated += overflowed;
    accumulated *= divided;
    // Each expected set is the union of what the operands brought and what the last operation
    // raised. In (1/0) * 0, the zero-divide comes from the operand, and the invalid comes from
    // multiplying an infinity by zero.
    const struct {
        const char* expression;
        Conditions conditions;
        Conditions expected;
    } rows[] = {
        {"max * 2", overflowed.conditions, kOverflow | kInexact},
        {"1 + 1/3: an exact sum of an inexact operand", (one + one / three).conditions, kInexact},
        {"(max * 2) - (max * 2): invalid besides", (overflowed - overflowed).conditions, kOverflow | kInexact | kInvalid},
        {"(1/0) * 0", (divided * Extended()).conditions, kZeroDivide | kInvalid},
        {"-(max * 2)", (-overflowed).conditions, kOverflow | kInexact},
        {"llrint(1/0)", divided.RoundToInteger().conditions, kZeroDivide | kInvalid},
        {"1, += max * 2, *= 1/0", accumulated.conditions, kOverflow | kInexact | kZeroDivide},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expression);
        EXPECT_EQ(Describe(row.conditions), Describe(row.expected));
    }
}

}  // namespace
}  // namespace extended::test
