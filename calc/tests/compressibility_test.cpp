#include "calc/compressibility.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/checked.h"
#include "calc/errors.h"
#include "extended/extended_text.h"
#include "test_support.h"

namespace calc {
namespace {

using test::FromHexText;
using test::Significant;

struct GasState {
    const char* T;
    const char* p;
    const char* rho;
    const char* x;
    const char* sum;     // S to 10 significant digits
    const char* factor;  // Z to 10 significant digits
};

// The first four rows are the corners of the window's default texts. Above each row: T, p, rho and x
// in decimal.
constexpr GasState kReferenceStates[] = {
    // 243.15, 400, 0.6833, 1.13
    {"0xf.326666666666666p+4", "0xc.8p+5", "0xa.eecbfb15b573eabp-4", "0x9.0a3d70a3d70a3d7p-3",
     "10110762.92", "0.9890450482"},
    // 243.15, 600, 0.6833, 1.13
    {"0xf.326666666666666p+4", "0x9.6p+6", "0xa.eecbfb15b573eabp-4", "0x9.0a3d70a3d70a3d7p-3",
     "10183294.59", "0.9820004631"},
    // 313.15, 400, 0.6833, 1.13
    {"0x9.c93333333333333p+5", "0xc.8p+5", "0xa.eecbfb15b573eabp-4", "0x9.0a3d70a3d70a3d7p-3",
     "10042440.96", "0.9957738406"},
    // 313.15, 600, 0.6833, 1.13
    {"0x9.c93333333333333p+5", "0x9.6p+6", "0xa.eecbfb15b573eabp-4", "0x9.0a3d70a3d70a3d7p-3",
     "10073025.58", "0.9927503823"},
    // 243.15, 400, 0.72, 3.5
    {"0xf.326666666666666p+4", "0xc.8p+5", "0xb.851eb851eb851ecp-4", "0xep-2",
     "10116593.97", "0.9884749775"},
    // 293.15, 101.325, 0.6833, 1.13
    {"0x9.293333333333333p+5", "0xc.aa6666666666666p+3", "0xa.eecbfb15b573eabp-4", "0x9.0a3d70a3d70a3d7p-3",
     "9997119.755", "1.000288107"},
    // 273.15, 101.325, 0.68, 0
    {"0x8.893333333333333p+5", "0xc.aa6666666666666p+3", "0xa.e147ae147ae147bp-4", "0x0p+0",
     "10009968.89", "0.9990041041"},
    // 293.15, 1100, 0.75, 3
    {"0x9.293333333333333p+5", "0x8.98p+7", "0xcp-4", "0xcp-2",
     "10216334.46", "0.9788246496"},
    // 350, 5000, 0.8, 10
    {"0xa.fp+5", "0x9.c4p+9", "0xc.ccccccccccccccdp-4", "0xap+0",
     "10683364.64", "0.9360346987"},
};

TEST(CompressibilityFactor, ReproducesTheReferenceStates) {
    for (const GasState& state : kReferenceStates) {
        const Extended T = FromHexText(state.T), p = FromHexText(state.p);
        const Extended rho = FromHexText(state.rho), x = FromHexText(state.x);
        SCOPED_TRACE(ScientificText(T) + " K, " + ScientificText(p) + " kPa");
        Extended sum;
        for (const Extended term : CompressibilityTerms(T, p, rho, x)) {
            sum += term;
        }
        EXPECT_EQ(Significant(sum, 10), state.sum);
        EXPECT_EQ(Significant(Checked(CompressibilityFactor(T, p, rho, x)), 10), state.factor);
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
    const auto terms = CompressibilityTerms(FromHexText("0xf.326666666666666p+4"),   // 243.15
                                            FromHexText("0xc.8p+5"),                 // 400
                                            FromHexText("0xa.eecbfb15b573eabp-4"),   // 0.6833
                                            FromHexText("0x9.0a3d70a3d70a3d7p-3"));  // 1.13
    Extended partialSum;
    for (int k = 0; k < kCompressibilityTermCount; ++k) {
        SCOPED_TRACE("t" + std::to_string(k));
        partialSum = k == 0 ? terms[0] : partialSum + terms[k];
        EXPECT_EQ(Significant(terms[k], 10), kRows[k].term);
        EXPECT_EQ(Significant(partialSum, 10), kRows[k].partialSum);
    }
}

TEST(CompressibilityFactor, NegativeSumGivesNegativeFactorUnchanged) {
    // -300 °C: S < 0, and the command relies on receiving the sign.
    const Extended z = Checked(CompressibilityFactor(FromHexText("-0xd.6cccccccccccccdp+1"),  // -26.85
                                                     FromHexText("0xc.8p+5"),                // 400
                                                     FromHexText("0xa.eecbfb15b573eabp-4"),  // 0.6833
                                                     FromHexText("0x9.0a3d70a3d70a3d7p-3")));  // 1.13
    EXPECT_EQ(Significant(z, 3), "-3.01");
}

TEST(CompressibilityFactor, ZeroKelvinIsDivisionByZero) {
    const Extended rho = FromHexText("0xb.333333333333333p-4");  // 0.7
    const Extended x = FromHexText("0x8p-2");                    // 2
    for (const char* p : {"0x0p+0", "0xc.8p+5", "-0xb.f21e44003acdd2dp+993"}) {  // 0, 400, -1e300
        SCOPED_TRACE(p);
        EXPECT_THROW(Checked(CompressibilityFactor(Extended(), FromHexText(p), rho, x)), EZeroDivide);
    }
}

TEST(CompressibilityFactor, ValuesBeyondTheRangeOverflow) {
    const Extended rho = FromHexText("0xb.333333333333333p-4");  // 0.7
    const Extended one = FromHexText("0x8p-3");
    const Extended huge = FromHexText("0xd.c724cd44411af53p+9962");  // 1e3000
    const Extended large = FromHexText("0xe.7b64e4de2fc4251p+6640");  // 1e2000
    EXPECT_THROW(Checked(CompressibilityFactor(huge, FromHexText("0xc.8p+5"), rho, one)), EOverflow);  // at 400 kPa
    // The overflowing terms then meet as inf − inf, an invalid operation: still reported as the overflow.
    EXPECT_THROW(Checked(CompressibilityFactor(large, large, rho, one)), EOverflow);
}

// Corners from an exact rational reference rounded to the extended format after every operation
// (reference/make_vectors.py): the arithmetic must agree to the last bit.
TEST(CompressibilityFactor, AgreesBitForBitWithTheRationalReference) {
    const std::vector<test::ReferenceCorner> corners = test::ReferenceCorners();
    ASSERT_FALSE(corners.empty()) << "compressibility_vectors.csv missing or malformed";
    for (const test::ReferenceCorner& c : corners) {
        SCOPED_TRACE(extended::test::Hex(c.T) + " K, " + extended::test::Hex(c.p) + " kPa");
        EXPECT_EQ(extended::test::Hex(CompressibilityFactor(c.T, c.p, c.rho1, c.x1)), extended::test::Hex(c.z1));
        EXPECT_EQ(extended::test::Hex(CompressibilityFactor(c.T, c.p, c.rho2, c.x2)), extended::test::Hex(c.z2));
    }
}

}  // namespace
}  // namespace calc
