#include "calc/compressibility.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "calc/fpu.h"
#include "test_support.h"

namespace calc {
namespace {

using test::Significant;

struct GasState {
    long double T, p, rho, x;
    const char* sum;     // S to 10 significant digits
    const char* factor;  // Z to 10 significant digits
};

// The first four rows are the corners of the window's default texts.
constexpr GasState kReferenceStates[] = {
    {243.15L, 400, 0.6833L, 1.13L, "10110762.92", "0.9890450482"},
    {243.15L, 600, 0.6833L, 1.13L, "10183294.59", "0.9820004631"},
    {313.15L, 400, 0.6833L, 1.13L, "10042440.96", "0.9957738406"},
    {313.15L, 600, 0.6833L, 1.13L, "10073025.58", "0.9927503823"},
    {243.15L, 400, 0.72L, 3.5L, "10116593.97", "0.9884749775"},
    {293.15L, 101.325L, 0.6833L, 1.13L, "9997119.755", "1.000288107"},
    {273.15L, 101.325L, 0.68L, 0, "10009968.89", "0.9990041041"},
    {293.15L, 1100, 0.75L, 3, "10216334.46", "0.9788246496"},
    {350, 5000, 0.8L, 10, "10683364.64", "0.9360346987"},
};

long double SumOf(const GasState& s) {
    long double sum = 0;
    for (const long double term : CompressibilityTerms(s.T, s.p, s.rho, s.x)) {
        sum += term;
    }
    return sum;
}

TEST(CompressibilityFactor, ReproducesTheReferenceStates) {
    for (const GasState& state : kReferenceStates) {
        SCOPED_TRACE(Significant(state.T, 6) + " K, " + Significant(state.p, 6) + " kPa");
        EXPECT_EQ(Significant(SumOf(state), 10), state.sum);
        EXPECT_EQ(Significant(fpu::Checked(CompressibilityFactor(state.T, state.p, state.rho, state.x)), 10),
                  state.factor);
    }
}

TEST(CompressibilityFactor, TermsAndPartialSumsOfTheFirstState) {
    struct Row {
        const char* term;
        const char* partialSum;
    };
    constexpr Row kRows[kCompressibilityTermCount] = {
        {"25854382.65", "25854382.65"}, {"-22235932.42", "3618450.232"}, {"6380218.646", "9998668.878"},
        {"637611.2724", "10636280.15"}, {"-1513994.191", "9122285.959"}, {"764575.1013", "9886861.061"},
        {"-7447.848714", "9879413.212"}, {"9472.229208", "9888885.441"}, {"817875.6904", "10706761.13"},
        {"-562657.0146", "10144104.12"}, {"-30363.18303", "10113740.93"}, {"-10509.15522", "10103231.78"},
        {"7100.677454", "10110332.46"}, {"430.4644648", "10110762.92"},
    };
    const auto terms = CompressibilityTerms(243.15L, 400, 0.6833L, 1.13L);
    long double partialSum = 0;
    for (int k = 0; k < kCompressibilityTermCount; ++k) {
        SCOPED_TRACE("t" + std::to_string(k));
        partialSum = k == 0 ? terms[0] : partialSum + terms[k];
        EXPECT_EQ(Significant(terms[k], 10), kRows[k].term);
        EXPECT_EQ(Significant(partialSum, 10), kRows[k].partialSum);
    }
}

TEST(CompressibilityFactor, NegativeSumGivesNegativeFactorUnchanged) {
    // -300 °C: S < 0, and the command relies on receiving the sign.
    EXPECT_EQ(Significant(fpu::Checked(CompressibilityFactor(-26.85L, 400, 0.6833L, 1.13L)), 3), "-3.01");
}

TEST(CompressibilityFactor, ZeroKelvinIsDivisionByZero) {
    for (const long double p : {0.0L, 400.0L, -1e300L}) {
        EXPECT_THROW(fpu::Checked(CompressibilityFactor(0, p, 0.7L, 2)), EZeroDivide);
        EXPECT_EQ(fpu::StatusWord() & fpu::kFaults, 0) << "the fault must leave clean flags";
    }
}

TEST(CompressibilityFactor, ValuesBeyondTheRangeOverflow) {
    EXPECT_THROW(fpu::Checked(CompressibilityFactor(1e3000L, 400, 0.7L, 1)), EOverflow);
    // The overflowing terms then meet as inf − inf, an invalid operation: still reported as the overflow.
    EXPECT_THROW(fpu::Checked(CompressibilityFactor(1e2000L, 1e2000L, 0.7L, 1)), EOverflow);
}

// Corners from an exact rational reference rounded to the extended format after every operation
// (reference/make_vectors.py): the compiled arithmetic must agree to the last bit.
TEST(CompressibilityFactor, AgreesBitForBitWithTheRationalReference) {
    const std::vector<test::ReferenceCorner> corners = test::ReferenceCorners();
    ASSERT_FALSE(corners.empty()) << "compressibility_vectors.csv missing or malformed";
    for (const test::ReferenceCorner& c : corners) {
        SCOPED_TRACE(test::Hex(c.T) + " K, " + test::Hex(c.p) + " kPa");
        EXPECT_EQ(test::Hex(CompressibilityFactor(c.T, c.p, c.rho1, c.x1)), test::Hex(c.z1));
        EXPECT_EQ(test::Hex(CompressibilityFactor(c.T, c.p, c.rho2, c.x2)), test::Hex(c.z2));
    }
}

}  // namespace
}  // namespace calc
