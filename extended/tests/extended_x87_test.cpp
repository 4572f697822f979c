/*
 * Drives the processor's x87 and extended::Extended with the same operands and demands the same
 * bits, integers, orders and flags. The first test holds the expected values of the shared tables
 * against the hardware, so the tests that run without an x87 rest on measured results. The others
 * draw seeded operands from OperandSource, obtain the reference through the X87 functions and
 * count mismatches in a Differences, whose count must end at zero. Those functions load their own
 * control word and clear the flags on each call, so the fixture saves the floating-point
 * environment and restores it afterwards.
 */
#include <cfenv>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extended/extended.h"
#include "extended_cases.h"
#include "extended_operands.h"
#include "x87_oracle.h"

// extended::Extended against this machine's x87, bit for bit and flag for flag.
namespace extended::test {
namespace {

// Pairs per operation: DELTAQ_EXTENDED_LONG=1 (make test-extended-long) runs a hundred times more.
std::uint64_t PairCount() {
    // The null test must come first, since a std::string cannot be built from a null pointer. Any
    // value other than exactly "1" gives the short run. The count also sets the number of chains,
    // rounding operands and integers.
    const char* const longRun = std::getenv("DELTAQ_EXTENDED_LONG");
    return longRun != nullptr && std::string(longRun) == "1" ? 100'000'000 : 1'000'000;
}

std::string Flags(std::uint16_t bits) {
    std::ostringstream text;
    // The status word holds more than exception flags, such as condition codes and the stack top.
    // Masking here lets a raw status word and a Conditions value be printed and compared alike.
    text << "0x" << std::hex << (bits & kComparedFlags);
    return text.str();
}

// Counts the differences; the first one fails the test with its operands.
class Differences {
public:
    void Add(const std::string& operands, const std::string& x87, const std::string& ours) {
        // The count rises on every call but only the first is reported, so a systematic mismatch
        // gives one readable failure instead of a million. Callers build the strings only after
        // finding a mismatch, which keeps the long run affordable.
        if (count_++ == 0) {
            ADD_FAILURE() << "first difference: " << operands << "\n  x87:      " << x87 << "\n  Extended: " << ours;
        }
    }
    std::uint64_t Count() const { return count_; }

private:
    std::uint64_t count_ = 0;
};

// Value and flags go into one string, so a single EXPECT_EQ on two descriptions checks both.
std::string Describe(Extended x, std::uint16_t flags) {
    return Hex(x) + " flags " + Flags(flags);
}

const char* OrderName(std::partial_ordering order) {
    if (order == std::partial_ordering::less) {
        return "less";
    }
    if (order == std::partial_ordering::greater) {
        return "greater";
    }
    return order == std::partial_ordering::equivalent ? "equal" : "unordered";
}

bool IsSignallingOrRefused(Extended x) {
    // A nonzero exponent field requires bit 63 of the significand to be set; 3FFF:4000000000000000
    // breaks that and is refused. A zero field is left out, because subnormals rightly have that
    // bit clear.
    const bool refused = (x.SignAndExponent() & 0x7FFF) != 0 && x.Significand() < 0x8000'0000'0000'0000;
    // Bit 62 is the quiet bit: 7FFF:8000000000000001 is signalling and 7FFF:C000000000000000 is
    // quiet. An infinity also has the bit clear, which is why IsNaN is asked first.
    const bool signalling = x.IsNaN() && (x.Significand() & 0x4000'0000'0000'0000) == 0;
    return refused || signalling;
}

// Each test loads the reference control word and clears the flags; this puts back what it found.
class ExtendedAgainstX87 : public testing::Test {
protected:
    // A new fixture object is made for each test, so the environment is saved before the body runs
    // and restored by the destructor even when the body fails.
    ExtendedAgainstX87() { std::fegetenv(&environment_); }
    ~ExtendedAgainstX87() override { std::fesetenv(&environment_); }

private:
    std::fenv_t environment_;
};

// Only the tables are on trial here: no operation of Extended is computed, just its bits passed in
// and out. A failure therefore means a wrong row, not a wrong implementation.
TEST_F(ExtendedAgainstX87, EdgeCasesAreTheX87s) {
    for (const ArithmeticCase& row : kArithmeticCases) {
        const X87Value x87 = X87Arithmetic(row.operation, row.a.Value(), row.b.Value());
        SCOPED_TRACE(std::string(row.rule) + ": " + Hex(row.a.Value()) + " " + Symbol(row.operation) + " " + Hex(row.b.Value()));
        EXPECT_EQ(Describe(x87.value, x87.status), Describe(row.result.Value(), row.conditions.bits));
    }
    for (const RoundingCase& row : kRoundingCases) {
        const X87Integer x87 = X87RoundToInteger(row.x.Value());
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(x87.value, row.value);
        EXPECT_EQ(Flags(x87.status), Flags(row.conditions.bits));
    }
    for (const IntegerCase& row : kIntegerCases) {
        const X87Value x87 = X87FromInteger(row.value);
        SCOPED_TRACE(row.value);
        // The expected flags are zero because fild converts any 64-bit integer exactly.
        EXPECT_EQ(Describe(x87.value, x87.status), Describe(row.x.Value(), 0));
    }
    for (const ComparisonCase& row : kComparisonCases) {
        SCOPED_TRACE(row.rule);
        // The status is not compared, since the table states only an order. Names are compared so
        // that a failure prints something readable.
        EXPECT_EQ(OrderName(X87Compare(row.a.Value(), row.b.Value(), true).order), OrderName(row.order));
    }
}

class ArithmeticAgainstX87 : public ExtendedAgainstX87, public testing::WithParamInterface<Operation> {};

TEST_P(ArithmeticAgainstX87, SameBitsAndConditions) {
    const Operation operation = GetParam();
    // Each operation has its own seed, so the four instances draw different streams, and a failing
    // pair can be reproduced by running its instance alone.
    OperandSource source(0x5EED0000 + static_cast<std::uint64_t>(operation));
    Differences differences;
    const std::uint64_t pairs = PairCount();
    for (std::uint64_t i = 0; i < pairs; ++i) {
        const auto [a, b] = source.ArithmeticPair(operation);
        const X87Value x87 = X87Arithmetic(operation, a, b);
        const Extended ours = Apply(operation, a, b);
        // The status is masked but our conditions are not, so a condition outside kComparedFlags
        // also counts as a difference.
        if (!SameBits(ours, x87.value) || ours.conditions.bits != (x87.status & kComparedFlags)) {
            differences.Add(Hex(a) + " " + Symbol(operation) + " " + Hex(b), Describe(x87.value, x87.status),
                            Describe(ours, ours.conditions.bits));
        }
    }
    EXPECT_EQ(differences.Count(), 0u) << "of " << pairs << " pairs";
}

std::string OperationName(const testing::TestParamInfo<Operation>& info) {
    constexpr const char* kNames[] = {"Add", "Subtract", "Multiply", "Divide"};
    // The enumerator's value is the index, so the names must follow the order of Operation, and a
    // new operation needs a name here before it is added to the suite below.
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Operations, ArithmeticAgainstX87,
                         testing::Values(Operation::kAdd, Operation::kSubtract, Operation::kMultiply, Operation::kDivide),
                         OperationName);

// The x87's chain of one operation from left to right, with the flags of all its steps.
X87Value X87Chain(Operation operation, const std::vector<Extended>& operands) {
    X87Value chain{operands[0], 0};
    for (std::size_t k = 1; k < operands.size(); ++k) {
        const X87Value step = X87Arithmetic(operation, chain.value, operands[k]);
        // X87Arithmetic clears the flags before every instruction, so the flags of earlier steps
        // survive only through this OR. The cast is needed because the OR yields an int, which
        // braces would refuse to narrow.
        chain = {step.value, static_cast<std::uint16_t>(chain.status | step.status)};
    }
    return chain;
}

class ChainAgainstX87 : public ExtendedAgainstX87, public testing::WithParamInterface<Operation> {};

// Each step rounded as its operator rounds it, with the conditions of every step and every operand:
// some operands carry conditions of their own making, which the chain's result must carry too.
TEST_P(ChainAgainstX87, SameBitsAndConditions) {
    const Operation operation = GetParam();
    OperandSource source(0x5EED4000 + static_cast<std::uint64_t>(operation));
    // A second generator picks the lengths and the carried conditions, so those choices leave the
    // operand source's own stream undisturbed.
    std::mt19937_64 random(0x5EED4100);
    Differences differences;
    const std::uint64_t chains = PairCount();
    for (std::uint64_t i = 0; i < chains; ++i) {
        // Products get 2 to 5 operands and sums 2 to 15.
        const std::size_t length = operation == Operation::kMultiply ? 2 + random() % 4 : 2 + random() % 14;
        std::vector<Extended> operands = source.Chain(operation, length);
        // The reference is computed from bits alone; conditions attached to an operand never reach
        // the x87, so they are added to its flags in the comparison below.
        const X87Value x87 = X87Chain(operation, operands);
        Conditions carried;
        // About one chain in four has a single marked operand at a random position, the first and
        // the last included. The mask can leave no bits, in which case nothing is carried.
        if (random() % 4 == 0) {
            Extended& operand = operands[random() % length];
            operand.conditions = {static_cast<std::uint8_t>(random() & kComparedFlags)};
            carried = operand.conditions;
        }
        const Extended ours = ApplyChain(operation, operands);
        // If a step raises inexact and an operand carries overflow, the result must show both and
        // nothing more.
        if (!SameBits(ours, x87.value) || ours.conditions.bits != ((x87.status & kComparedFlags) | carried.bits)) {
            std::string chain = Hex(operands[0]);
            for (std::size_t k = 1; k < length; ++k) {
                chain += std::string(" ") + Symbol(operation) + " " + Hex(operands[k]);
            }
            differences.Add(chain + (carried ? ", carrying flags " + Flags(carried.bits) : ""),
                            Describe(x87.value, x87.status | carried.bits), Describe(ours, ours.conditions.bits));
        }
    }
    EXPECT_EQ(differences.Count(), 0u) << "of " << chains << " chains";
}

std::string ChainName(const testing::TestParamInfo<Operation>& info) {
    // The suite is instantiated with only these two operations; any other would be named a sum,
    // and two tests of one name are not allowed.
    return info.param == Operation::kMultiply ? "ProductOf" : "SumOf";
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainAgainstX87, testing::Values(Operation::kMultiply, Operation::kAdd), ChainName);

// The orders that the operators give are fcomip's; the invalid condition that the type drops is the
// one that extended.h describes: fcomip raises it for every NaN, fucomip for a signalling NaN only,
// both for a refused encoding.
TEST_F(ExtendedAgainstX87, ComparisonsGiveTheX87sOrder) {
    OperandSource source(0x5EED1000);
    Differences differences;
    const std::uint64_t pairs = PairCount();
    for (std::uint64_t i = 0; i < pairs; ++i) {
        const auto [a, b] = source.ComparisonPair();
        const X87Comparison signalling = X87Compare(a, b, true);
        const X87Comparison quiet = X87Compare(a, b, false);
        const std::partial_ordering ours = a <=> b;
        // The six operators are held against <=> on the same pair. For an unordered result the
        // first five comparisons with 0 are false and the last is true, so NaNs need no case of
        // their own.
        const bool operatorsAgree = (a < b) == (ours < 0) && (a > b) == (ours > 0) && (a <= b) == (ours <= 0) &&
                                    (a >= b) == (ours >= 0) && (a == b) == (ours == 0) && (a != b) == (ours != 0);
        const bool unordered = ours == std::partial_ordering::unordered;
        // For a quiet NaN against 1, fcomip must raise invalid and fucomip must not; for a
        // signalling NaN both must. The tests are equalities, so a flag raised without cause fails
        // as well.
        const bool invalidAsDescribed = ((signalling.status & kInvalid.bits) != 0) == unordered &&
                                        ((quiet.status & kInvalid.bits) != 0) == (IsSignallingOrRefused(a) || IsSignallingOrRefused(b));
        if (ours != signalling.order || quiet.order != signalling.order || !operatorsAgree || !invalidAsDescribed) {
            differences.Add(Hex(a) + " <=> " + Hex(b),
                            std::string(OrderName(signalling.order)) + ", fcomip flags " + Flags(signalling.status) +
                                ", fucomip flags " + Flags(quiet.status),
                            std::string(OrderName(ours)) + (operatorsAgree ? "" : ", operators disagree"));
        }
    }
    EXPECT_EQ(differences.Count(), 0u) << "of " << pairs << " pairs";
}

TEST_F(ExtendedAgainstX87, RoundToIntegerIsFistp) {
    OperandSource source(0x5EED2000);
    Differences differences;
    const std::uint64_t count = PairCount();
    for (std::uint64_t i = 0; i < count; ++i) {
        const Extended x = source.RoundingOperand();
        const X87Integer x87 = X87RoundToInteger(x);
        const Extended::RoundedInteger ours = x.RoundToInteger();
        // The flags matter even when the integers agree: the x87 stores -2^63 for a NaN or an
        // out-of-range operand, which is also the correct result for -2^63 itself, and only the
        // invalid flag tells them apart.
        if (ours.value != x87.value || ours.conditions.bits != (x87.status & kComparedFlags)) {
            differences.Add("llrint " + Hex(x), std::to_string(x87.value) + " flags " + Flags(x87.status),
                            std::to_string(ours.value) + " flags " + Flags(ours.conditions.bits));
        }
    }
    EXPECT_EQ(differences.Count(), 0u) << "of " << count << " operands";
}

TEST_F(ExtendedAgainstX87, FromIntegerIsFild) {
    OperandSource source(0x5EED3000);
    Differences differences;
    const std::uint64_t count = PairCount();
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::int64_t value = source.Integer();
        const X87Value x87 = X87FromInteger(value);
        const Extended ours = Extended::FromInteger(value);
        // SameBits also checks that the significand is normalised the way fild leaves it, and that
        // integer zero becomes +0.
        if (!SameBits(ours, x87.value) || ours.conditions.bits != (x87.status & kComparedFlags)) {
            differences.Add("fild " + std::to_string(value), Describe(x87.value, x87.status), Describe(ours, ours.conditions.bits));
        }
    }
    EXPECT_EQ(differences.Count(), 0u) << "of " << count << " integers";
}

}  // namespace
}  // namespace extended::test
