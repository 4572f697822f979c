#include "calc/parse_number.h"

#include <string>

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "calc/format_result.h"
#include "test_support.h"

namespace calc {
namespace {

using test::FromHexText;
using extended::test::Hex;
using test::SeparatorGuard;

struct Accepted {
    const char* text;
    const char* value;  // as FromHexText reads it
};

// Exact expectations: each text has at most 19 significant digits and |x − f| <= 27.
constexpr Accepted kAccepted[] = {
    {"0,12", "0xf.5c28f5c28f5c28fp-7"},                     // 0.12
    {"0.12", "0xf.5c28f5c28f5c28fp-7"},
    {"1.000", "0x8p-3"},                                    // 1: a grouping mark reads as the decimal mark
    {"1,000", "0x8p-3"},
    {"  5 ", "0xap-1"},
    {"+7", "0xep-1"},
    {"-30", "-0xfp+1"},
    {"5,", "0xap-1"},
    {",5", "0x8p-4"},                                       // 0.5
    {".", "0x0p+0"},
    {"1E", "0x8p-3"},                                       // an empty exponent is zero
    {"1e+", "0x8p-3"},
    {",E5", "0x0p+0"},                                      // a mark alone is a number
    {"1E   ", "0x8p-3"},                                    // the empty exponent, then trailing spaces
    {"1,2E-3", "0x9.d495182a9930be1p-13"},                  // 0.0012
    {"00012,3400", "0xc.570a3d70a3d70a4p+0"},               // 12.34
    {"0,6833", "0xa.eecbfb15b573eabp-4"},
    {"101.325", "0xc.aa6666666666666p+3"},
    {"-273.15", "-0x8.893333333333333p+5"},
    {"1e27", "0xc.ecb8f27f4200f3ap+86"},
    {"123456789,0123456789", "0xe.b79a2a06522c3e4p+23"},    // 19 digits, x − f = −10
    {"18446744073709551615", "0xf.fffffffffffffffp+60"},    // 2^64 − 1, the largest exact accumulator
    {"1E-27", "0x9.e74d1b791e07e48p-93"},
    {"3E27", "0x9.b18ab5df7180b6cp+88"},                    // 3 × 10^27 lies half-way: to the even neighbour, up
    {"13E26", "0x8.66ab6a6c514d6b2p+87"},                   // half-way again, the even neighbour below
    {"5902958103587056517E2", "0x8p+66"},                   // rounds up into the next binade: 2^69
    {"9999999999999999999", "0x8.ac7230489e7ffffp+60"},     // 19 digits above 2^63
    {"1234567890123456789E-27", "0xa.9ad7efad7436e8p-33"},  // 19 digits, the largest exact divisor
    {"0,0000000000000000001", "0xe.c1e4a7db69561a5p-67"},   // 20 digits written, one significant: 1e-19
};

TEST(ParseNumber, AcceptsNumbersWithEitherMark) {
    for (const char separator : {',', '.'}) {
        for (const Accepted& row : kAccepted) {
            SCOPED_TRACE(std::string("text \"") + row.text + "\", separator " + separator);
            EXPECT_EQ(Hex(ParseNumber(row.text, separator)), Hex(FromHexText(row.value)));
        }
    }
}

TEST(ParseNumber, MinusZeroIsNegativeZero) {
    const Extended value = ParseNumber("-0", '.');
    EXPECT_TRUE(value.IsZero());
    EXPECT_TRUE(value.SignBit());
}

TEST(ParseNumber, LargeAndSmallExponentsWithinRange) {
    struct Row {
        const char* text;
        const char* approximately;
    };
    constexpr Row kRows[] = {
        {"1E600", "0x8.eb39714297efb28p+1990"},
        {"1E4931", "0xa.c23c22116cbf8a4p+16377"},
        {"1E-999", "0xa.82d35ead2c59981p-3322"},
        {"1,5e-4940", "0x0.000000994bb5593p-16385"},  // subnormal
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.text);
        EXPECT_NEAR((ParseNumber(row.text, '.') / FromHexText(row.approximately)).ToDouble(), 1.0, 1e-10);
    }
    EXPECT_TRUE(ParseNumber("1E-4999", '.').IsZero());  // below the smallest subnormal: zero, no failure
    EXPECT_TRUE(ParseNumber("0E4999", '.').IsZero());
}

TEST(ParseNumber, TheSeparatorItselfIsAlsoAMark) {
    const std::string twoAndAHalf = Hex(FromHexText("0xap-2"));
    EXPECT_EQ(Hex(ParseNumber("2/5", '/')), twoAndAHalf);
    EXPECT_EQ(Hex(ParseNumber("2.5", '/')), twoAndAHalf);
    EXPECT_EQ(Hex(ParseNumber("2,5", '/')), twoAndAHalf);
}

// The separator is the caller's: the process-wide setting, whatever it is, plays no part.
TEST(ParseNumber, ReadsWithTheSeparatorItIsGiven) {
    const SeparatorGuard process('/');
    EXPECT_EQ(Hex(ParseNumber("2,5", '.')), Hex(FromHexText("0xap-2")));
    EXPECT_THROW(ParseNumber("2/5", ','), EConvertError);
    try {
        ParseNumber("1/0", '.');
        ADD_FAILURE() << "accepted 1/0";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'1/0' is not a valid floating point value");
    }
}

TEST(ParseNumber, DigitsRoundOnceTheAccumulatorPassesTwoToTheSixtyFour) {
    // 2^64 + 1 rounds to 2^64 while accumulating; so do trailing zeros that push past 2^64.
    EXPECT_EQ(Hex(ParseNumber("18446744073709551617", '.')), Hex(FromHexText("0x8p+61")));
    // 36893488147419103233 = 2^65 + 1 accumulates through 3689348814741910323·10 + 3, rounded twice.
    EXPECT_EQ(Hex(ParseNumber("36893488147419103233", '.')), Hex(FromHexText("0x8p+62")));
}

TEST(ParseNumber, RejectsWhatTheGrammarRejects) {
    constexpr const char* kRejected[] = {
        "", "   ", "+", "-", "E5", "e", "1,0,0", "1,234.5", "1 000", "+ 7", "- 7", "\t7", "7\t",
        "0x10", "12a", "1E 5", "1 E5", "1E5 5", "1E+-5", "++1", "1-", ("\xa0" "5"), "5\xa0", "1E5000",
        "1E-5000", "1E9999", "1E4933", "-1E4933", "1e49330", "E",
    };
    for (const char separator : {',', '.'}) {
        for (const char* text : kRejected) {
            SCOPED_TRACE(std::string("text \"") + text + "\", separator " + separator);
            EXPECT_THROW(ParseNumber(text, separator), EConvertError);
        }
    }
}

TEST(ParseNumber, DigitsBeyondTheRangeFailWhateverTheExponent) {
    const std::string huge = "1" + std::string(4933, '0');
    EXPECT_THROW(ParseNumber(huge, '.'), EConvertError);
    EXPECT_THROW(ParseNumber(huge + "E-4000", '.'), EConvertError);
    EXPECT_TRUE(ParseNumber("0," + std::string(100000, '0') + "1", '.').IsZero());  // a very long fraction
}

TEST(ParseNumber, MessageShowsTheTextWithItsMarksReplaced) {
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
            ParseNumber(row.text, ',');
            ADD_FAILURE() << "accepted " << row.message;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), row.message);
        }
    }
}

TEST(ParseNumber, ReadsBackTheValueFormatResultShows) {
    struct Row {
        const char* value;
        const char* shown;  // the extended value nearest to the text FormatResult shows, by glibc's strtold
    };
    constexpr Row kRows[] = {
        {"0xf.cd35a858793dd98p-7", "0xf.ced916872b020c5p-7"},    // 0.12345, shown as 0.1235
        {"0xap-2", "0xap-2"},                                    // 2.5
        {"-0x8.893333333333333p+5", "-0x8.893333333333333p+5"},  // -273.15
        {"0x9.6b43f20c49ba5e3p+17", "0x9.6b43f20c49ba5e3p+17"},  // 1234567.891
        {"0xd.1b71758e219652cp-18", "0xd.1b71758e219652cp-17"},  // 0.00005, shown as 0.0001
        {"0xb.1a2bc2ec5p+53", "0xb.1a2bc2ec5p+53"},              // 1e17
        {"0x8.21ab0d441498p+64", "0x8.21ab0d441498p+64"},        // 1.5e20
        {"-0x8.4595161401484ap+81", "-0x8.4595161401484ap+81"},  // -2e25
        {"0xe.0910c1bbef35b99p+43", "0xe.0910c1bbef35ba6p+43"},  // 123456789012345.6789, shown as ….679
        {"0xb.70fe6fdd07ad737p-7", "0xb.71758e219652bd4p-7"},    // 0.0893858, shown as 0.0894
        {"0x8.91087a3ef4c086p+57", "0x8.91087a3ef4c6dp+57"},     // 1.23456789012345678e18, shown as 1.23456789012346E18
    };
    for (const char writtenWith : {',', '.'}) {
        for (const Row& row : kRows) {
            const std::string text = FormatResult(FromHexText(row.value), writtenWith);
            for (const char readWith : {',', '.'}) {
                SCOPED_TRACE(text + " read with " + readWith);
                EXPECT_EQ(Hex(ParseNumber(text, readWith)), Hex(FromHexText(row.shown)));
            }
        }
    }
}

}  // namespace
}  // namespace calc
