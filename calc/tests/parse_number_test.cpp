#include "calc/parse_number.h"

#include <algorithm>
#include <cfenv>
#include <cstdlib>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "calc/format_result.h"
#include "calc/fpu.h"
#include "test_support.h"

namespace calc {
namespace {

using test::Hex;
using test::SeparatorGuard;

struct Accepted {
    const char* text;
    long double value;
};

// Exact expectations: each text has at most 19 significant digits and |x − f| <= 27.
constexpr Accepted kAccepted[] = {
    {"0,12", 0.12L},
    {"0.12", 0.12L},
    {"1.000", 1},                   // a grouping mark reads as the decimal mark
    {"1,000", 1},
    {"  5 ", 5},
    {"+7", 7},
    {"-30", -30},
    {"5,", 5},
    {",5", 0.5L},
    {".", 0},
    {"1E", 1},                      // an empty exponent is zero
    {"1e+", 1},
    {",E5", 0},                     // a mark alone is a number
    {"1E   ", 1},                   // the empty exponent, then trailing spaces
    {"1,2E-3", 0.0012L},
    {"00012,3400", 12.34L},
    {"0,6833", 0.6833L},
    {"101.325", 101.325L},
    {"-273.15", -273.15L},
    {"1e27", 1e27L},
    {"123456789,0123456789", 123456789.0123456789L},  // 19 digits, x − f = −10
    {"18446744073709551615", 18446744073709551615.0L},  // 2^64 − 1, the largest exact accumulator
    {"1E-27", 1e-27L},
    {"3E27", 3e27L},                // 3 × 10^27 lies half-way: to the even neighbour, up
    {"13E26", 13e26L},              // half-way again, the even neighbour below
    {"5902958103587056517E2", 590295810358705651712.0L},  // rounds up into the next binade: 2^69
    {"9999999999999999999", 9999999999999999999.0L},       // 19 digits above 2^63
    {"1234567890123456789E-27", 1234567890123456789e-27L},  // 19 digits, the largest exact divisor
    {"0,0000000000000000001", 1e-19L},                     // 20 digits written, one significant
};

TEST(ParseNumber, AcceptsNumbersWithEitherMark) {
    for (const char separator : {',', '.'}) {
        const SeparatorGuard guard(separator);
        for (const Accepted& row : kAccepted) {
            SCOPED_TRACE(std::string("text \"") + row.text + "\", separator " + separator);
            EXPECT_EQ(Hex(ParseNumber(row.text)), Hex(row.value));
        }
    }
}

TEST(ParseNumber, MinusZeroIsNegativeZero) {
    const long double value = ParseNumber("-0");
    EXPECT_EQ(value, 0.0L);
    EXPECT_TRUE(std::signbit(value));
}

TEST(ParseNumber, LargeAndSmallExponentsWithinRange) {
    struct Row {
        const char* text;
        long double approximately;
    };
    for (const Row& row : {Row{"1E600", 1e600L}, Row{"1E4931", 1e4931L}, Row{"1E-999", 1e-999L}, Row{"1,5e-4940", 1.5e-4940L}}) {
        SCOPED_TRACE(row.text);
        EXPECT_NEAR(static_cast<double>(ParseNumber(row.text) / row.approximately), 1.0, 1e-10);
    }
    EXPECT_EQ(ParseNumber("1E-4999"), 0.0L);  // below the smallest subnormal: zero, no failure
    EXPECT_EQ(ParseNumber("0E4999"), 0.0L);
}

TEST(ParseNumber, TheSeparatorItselfIsAlsoAMark) {
    const SeparatorGuard guard('/');
    EXPECT_EQ(ParseNumber("2/5"), 2.5L);
    EXPECT_EQ(ParseNumber("2.5"), 2.5L);
    EXPECT_EQ(ParseNumber("2,5"), 2.5L);
}

TEST(ParseNumber, DigitsRoundOnceTheAccumulatorPassesTwoToTheSixtyFour) {
    // 2^64 + 1 rounds to 2^64 while accumulating; so do trailing zeros that push past 2^64.
    EXPECT_EQ(Hex(ParseNumber("18446744073709551617")), Hex(18446744073709551616.0L));
    // 36893488147419103233 = 2^65 + 1 accumulates through 3689348814741910323·10 + 3, rounded twice.
    EXPECT_EQ(Hex(ParseNumber("36893488147419103233")), Hex(36893488147419103232.0L));
}

TEST(ParseNumber, RejectsWhatTheGrammarRejects) {
    constexpr const char* kRejected[] = {
        "", "   ", "+", "-", "E5", "e", "1,0,0", "1,234.5", "1 000", "+ 7", "- 7", "\t7", "7\t",
        "0x10", "12a", "1E 5", "1 E5", "1E5 5", "1E+-5", "++1", "1-", "\xa0" "5", "5\xa0", "1E5000",
        "1E-5000", "1E9999", "1E4933", "-1E4933", "1e49330", "E",
    };
    for (const char separator : {',', '.'}) {
        const SeparatorGuard guard(separator);
        for (const char* text : kRejected) {
            SCOPED_TRACE(std::string("text \"") + text + "\", separator " + separator);
            EXPECT_THROW(ParseNumber(text), EConvertError);
        }
    }
}

TEST(ParseNumber, DigitsBeyondTheRangeFailWhateverTheExponent) {
    const std::string huge = "1" + std::string(4933, '0');
    EXPECT_THROW(ParseNumber(huge), EConvertError);
    EXPECT_THROW(ParseNumber(huge + "E-4000"), EConvertError);
    EXPECT_EQ(ParseNumber("0," + std::string(100000, '0') + "1"), 0.0L);  // a very long fraction
}

TEST(ParseNumber, MessageShowsTheTextWithItsMarksReplaced) {
    const SeparatorGuard guard(',');
    struct Row {
        std::string text;
        std::string message;
    };
    const Row kRows[] = {
        {" 1.2.3 ", "' 1,2,3 ' is not a valid floating point value"},
        // A NUL byte stays in the message (found by fuzzing: the message once ended there).
        {std::string("1\0.5", 4), std::string("'1\0,5' is not a valid floating point value", 42)},
    };
    for (const Row& row : kRows) {
        try {
            ParseNumber(row.text);
            ADD_FAILURE() << "accepted " << row.message;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), row.message);
        }
    }
}

TEST(ParseNumber, LeavesTheCallersFloatingPointStateAsItWas) {
    const fpu::EnvironmentGuard restore;
    // A caller that traps overflow, division by zero and invalid operations and runs with a 53-bit
    // significand, rounding upward.
    std::fesetround(FE_UPWARD);
    const std::uint16_t callerWord =
        static_cast<std::uint16_t>((fpu::ControlWord() & ~0x0300 & ~fpu::kFaults) | 0x0200);
    std::feclearexcept(FE_ALL_EXCEPT);
    fpu::LoadControlWord(callerWord);

    EXPECT_THROW(ParseNumber("1E4933"), EConvertError);  // an EConvertError, never a signal
    EXPECT_EQ(fpu::ControlWord(), callerWord);
    EXPECT_EQ(fpu::StatusWord() & fpu::kAllExceptions, 0);

    // Extended precision and rounding to nearest inside, whatever the caller's settings.
    EXPECT_EQ(Hex(ParseNumber("0,6833")), Hex(0.6833L));
    EXPECT_EQ(fpu::ControlWord(), callerWord);
    EXPECT_EQ(fpu::StatusWord() & fpu::kAllExceptions, 0);
}

TEST(ParseNumber, KeepsTheCallersPendingFlags) {
    const fpu::EnvironmentGuard restore;
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_UNDERFLOW);
    EXPECT_THROW(ParseNumber("1E4933"), EConvertError);
    EXPECT_EQ(fpu::StatusWord() & fpu::kAllExceptions, FE_UNDERFLOW);
}

TEST(ParseNumber, ReadsBackTheValueFormatResultShows) {
    constexpr long double kValues[] = {0.12345L, 2.5L, -273.15L, 1234567.891L, 0.00005L, 1e17L,
                                       1.5e20L, -2e25L, 123456789012345.6789L, 0.0893858L, 1.23456789012345678e18L};
    for (const char writtenWith : {',', '.'}) {
        for (const long double value : kValues) {
            std::string text;
            {
                const SeparatorGuard guard(writtenWith);
                text = FormatResult(value);
            }
            // glibc's strtold rounds correctly: the reference for the value the text shows.
            std::string dotted = text;
            std::replace(dotted.begin(), dotted.end(), ',', '.');
            const long double shown = std::strtold(dotted.c_str(), nullptr);
            for (const char readWith : {',', '.'}) {
                const SeparatorGuard guard(readWith);
                SCOPED_TRACE(text + " read with " + readWith);
                EXPECT_EQ(Hex(ParseNumber(text)), Hex(shown));
            }
        }
    }
}

}  // namespace
}  // namespace calc
