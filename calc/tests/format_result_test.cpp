#include "calc/format_result.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "extended/powers_of_ten.h"
#include "test_support.h"

namespace calc {
namespace {

using test::FromHexText;
using test::SeparatorGuard;

struct RoundingRow {
    Extended value;
    const char* text;  // with "," as the separator
};

constexpr RoundingRow kRoundingRows[] = {
    {FromHexText("0xf.cd35a858793dd98p-7"), "0,1235"},     // 0.12345
    {FromHexText("0xap-2"), "2,5"},                        // 2.5
    {FromHexText("0xc.8p+3"), "100"},                      // 100
    {FromHexText("0x0p+0"), "0"},                          // 0
    {FromHexText("-0x0p+0"), "0"},                         // -0
    {FromHexText("-0xa.7c5ac471b478423p-18"), "0"},        // -0.00004
    {FromHexText("0xa.7c5ac471b478423p-18"), "0"},         // 0.00004
    {FromHexText("0x8.637bd05af6c69b6p-21"), "0"},         // 0.000004
    {FromHexText("0xd.1b71758e219652cp-18"), "0,0001"},    // 0.00005; k = 0: the carry leaves the single digit 1
    {FromHexText("-0xd.1b71758e219652cp-18"), "-0,0001"},  // -0.00005
    {FromHexText("0x9.d495182a9930be1p-16"), "0,0002"},    // 0.00015
    // 0.00025: half away from zero on the 18-digit form, not to even
    {FromHexText("0x8.3126e978d4fdf3bp-15"), "0,0003"},
    // 2.00005: the extended value lies below it, its 18 digits do not
    {FromHexText("0x8.000d1b71758e219p-2"), "2,0001"},
    {FromHexText("0xf.ffcb923a29c779ap-4"), "1"},             // 0.99995
    {FromHexText("0x9.fffcb923a29c77ap+0"), "10"},            // 9.99995
    {FromHexText("-0xc.587dd441355475ap+0"), "-12,3457"},     // -12.34567
    {FromHexText("-0x8.893333333333333p+5"), "-273,15"},      // -273.15
    {FromHexText("0x9.6b43f20c49ba5e3p+17"), "1234567,891"},  // 1234567.891
    // 123456789012345.6789: from E = 15 on, fewer than four decimals remain
    {FromHexText("0xe.0910c1bbef35b99p+43"), "123456789012345,679"},
    {FromHexText("0xd.e0b6b3a763ffffp+56"), "999999999999999999"},    // 999999999999999999
    {FromHexText("0xb.1a2bc2ec5p+53"), "100000000000000000"},         // 1e17
    {FromHexText("0xd.e0b6b3a764p+56"), "1E18"},                      // 1e18
    {FromHexText("0x8.21ab0d441498p+64"), "1,5E20"},                  // 1.5e20
    {FromHexText("-0x8.4595161401484ap+81"), "-2E25"},                // -2e25
    {FromHexText("0x8.91087a3ef4c086p+57"), "1,23456789012346E18"},   // 1.23456789012345678e18
    // 9.999999999999995e20: the 15-digit cut carries into a new decade
    {FromHexText("0xd.8d726b7177a617cp+66"), "1E21"},
    {FromHexText("0xe.c165907d912556dp-8"), "0,0576"},                          // 0.0576385
    {FromHexText("0xb.70fe6fdd07ad737p-7"), "0,0894"},                          // 0.0893858
    {FromHexText("0xb.ce5086492111aebp-70"), "0"},                              // 1e-20
    {Extended::FromBits(0x0000, 0x0000000000000001), "0"},                      // the smallest subnormal
    {Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), "1,18973149535723E4932"},  // the largest number
    {Extended::FromBits(0x7FFF, 0x8000000000000000), "INF"},                    // +infinity
    {Extended::FromBits(0xFFFF, 0x8000000000000000), "INF"},                    // -infinity
    {Extended::FromBits(0x7FFF, 0xC000000000000000), "NAN"},                    // a quiet NaN
};

TEST(FormatResult, WritesThePattern) {
    for (const char separator : {',', '.'}) {
        for (const RoundingRow& row : kRoundingRows) {
            std::string expected = row.text;
            std::replace(expected.begin(), expected.end(), ',', separator);
            SCOPED_TRACE(extended::test::Hex(row.value));
            EXPECT_EQ(FormatResult(row.value, separator), expected);
        }
    }
}

// The separator is the caller's: the process-wide setting, whatever it is, plays no part.
TEST(FormatResult, WritesWithTheSeparatorItIsGiven) {
    const SeparatorGuard process('/');
    EXPECT_EQ(FormatResult(FromHexText("0xap-2"), ','), "2,5");
    EXPECT_EQ(FormatResult(FromHexText("0x8.21ab0d441498p+64"), '.'), "1.5E20");
}

// The neighbour of a positive normal number toward zero.
Extended NextTowardZero(Extended x) {
    if (x.Significand() == 0x8000000000000000) {
        return Extended::FromBits(static_cast<std::uint16_t>(x.SignAndExponent() - 1), 0xFFFFFFFFFFFFFFFF);
    }
    return Extended::FromBits(x.SignAndExponent(), x.Significand() - 1);
}

TEST(FormatResult, DecidesTheDecadeExactlyAtPowersOfTen) {
    // Just below and at each power of ten the 18-digit form must not lose or gain a digit.
    const Extended ten = Extended::FromInteger(10);
    for (int e = -4; e <= 17; ++e) {
        Extended power = Extended::FromInteger(1);
        for (int k = 0; k < e; ++k) power *= ten;
        for (int k = 0; k > e; --k) power /= ten;
        SCOPED_TRACE(e);
        const std::string atPower = FormatResult(power, '.');
        EXPECT_EQ(FormatResult(NextTowardZero(power), '.'), atPower);
    }
    // 999999999999999999.94 rounds up to 10^18
    EXPECT_EQ(FormatResult(NextTowardZero(FromHexText("0xd.e0b6b3a764p+56")), '.'), "1E18");
}

// Texts from an exact rational reference that takes the decimal exponent from the exact value
// (reference/make_vectors.py), including the neighbours of powers of ten and half-way points.
TEST(FormatResult, AgreesWithTheRationalReference) {
    const auto rows = test::ReferenceRows("format_vectors.csv");
    ASSERT_FALSE(rows.empty()) << "format_vectors.csv not found";
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 2u);
        EXPECT_EQ(FormatResult(FromHexText(row[0]), '.'), row[1]) << row[0];
    }
}

TEST(FormatResult, LastWrittenPlaceIsTheTextsLastDigit) {
    const struct {
        Extended value;
        int place;
    } kPlaces[] = {
        {FromHexText("0x9.6p+5"), -4},                           // 300
        {FromHexText("0xb.5e620f47ffep+43"), -4},                // 99999999999999, 14 integer digits
        {FromHexText("0xb.5e620f48p+43"), -3},                   // 10^14, 15 integer digits and 3 decimals
        {FromHexText("0xd.529ae9e86p+50"), -1},                  // 1.5e16
        {FromHexText("0xd.e0b6b3a763ffffp+56"), 0},              // 999999999999999999
        {FromHexText("0xd.e0b6b3a763fffffp+56"), 4},             // 999999999999999999.94 is written 1E18
        {FromHexText("0xa.d78ebc5ac62p+64"), 6},                 // 2e20
        {FromHexText("0xd.8d726b7177a617cp+66"), 7},             // 9.999999999999995e20 is written 1E21
        {Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF), 4918},  // the largest number, 1.18973149535723E4932
        {FromHexText("0x0p+0"), -4},
        {Extended::FromBits(0x7FFF, 0xC000000000000000), -4},    // a quiet NaN
    };
    for (const auto& [value, place] : kPlaces) {
        SCOPED_TRACE(extended::test::Hex(value));
        EXPECT_EQ(LastWrittenPlace(value), place);
    }
    // A step of that place always changes the text.
    for (const RoundingRow& row : kRoundingRows) {
        if (row.value.IsInf() || row.value.IsNaN()) {
            continue;
        }
        SCOPED_TRACE(extended::test::Hex(row.value));
        const Extended step = extended::ScaleByPowerOfTen(Extended::FromInteger(1), LastWrittenPlace(row.value));
        EXPECT_NE(FormatResult(row.value + step, '.'), FormatResult(row.value, '.'));
    }
}

}  // namespace
}  // namespace calc
