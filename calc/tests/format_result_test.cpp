#include "calc/format_result.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

namespace calc {
namespace {

using test::SeparatorGuard;

struct Row {
    long double value;
    const char* text;  // with "," as the separator
};

constexpr Row kRows[] = {
    {0.12345L, "0,1235"},
    {2.5L, "2,5"},
    {100, "100"},
    {0, "0"},
    {-0.0L, "0"},
    {-0.00004L, "0"},
    {0.00004L, "0"},
    {0.000004L, "0"},
    {0.00005L, "0,0001"},   // k = 0: the carry leaves the single digit 1
    {-0.00005L, "-0,0001"},
    {0.00015L, "0,0002"},
    {0.00025L, "0,0003"},   // half away from zero on the 18-digit form, not to even
    {2.00005L, "2,0001"},   // the extended value lies below 2.00005, its 18 digits do not
    {0.99995L, "1"},
    {9.99995L, "10"},
    {-12.34567L, "-12,3457"},
    {-273.15L, "-273,15"},
    {1234567.891L, "1234567,891"},
    {123456789012345.6789L, "123456789012345,679"},  // from E = 15 on, fewer than four decimals remain
    {999999999999999999.0L, "999999999999999999"},
    {1e17L, "100000000000000000"},
    {1e18L, "1E18"},
    {1.5e20L, "1,5E20"},
    {-2e25L, "-2E25"},
    {1.23456789012345678e18L, "1,23456789012346E18"},
    {9.999999999999995e20L, "1E21"},                 // the 15-digit cut carries into a new decade
    {0.0576385L, "0,0576"},
    {0.0893858L, "0,0894"},
    {1e-20L, "0"},
    {std::numeric_limits<long double>::denorm_min(), "0"},
    {std::numeric_limits<long double>::max(), "1,18973149535723E4932"},
    {std::numeric_limits<long double>::infinity(), "INF"},
    {-std::numeric_limits<long double>::infinity(), "INF"},
    {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
};

TEST(FormatResult, WritesThePattern) {
    for (const char separator : {',', '.'}) {
        const SeparatorGuard guard(separator);
        for (const Row& row : kRows) {
            std::string expected = row.text;
            std::replace(expected.begin(), expected.end(), ',', separator);
            SCOPED_TRACE(test::Hex(row.value));
            EXPECT_EQ(FormatResult(row.value), expected);
        }
    }
}

TEST(FormatResult, DecidesTheDecadeExactlyAtPowersOfTen) {
    // Just below and at each power of ten the 18-digit form must not lose or gain a digit.
    for (int e = -4; e <= 17; ++e) {
        long double power = 1;
        for (int k = 0; k < e; ++k) power *= 10;
        for (int k = 0; k > e; --k) power /= 10;
        SCOPED_TRACE(e);
        const std::string atPower = FormatResult(power);
        EXPECT_EQ(FormatResult(std::nextafter(power, 0.0L)), atPower);
    }
    EXPECT_EQ(FormatResult(std::nextafter(1e18L, 0.0L)), "1E18");  // 999999999999999999.94 rounds up to 10^18
}

// Texts from an exact rational reference that takes the decimal exponent from the exact value
// (reference/make_vectors.py), including the neighbours of powers of ten and half-way points.
TEST(FormatResult, AgreesWithTheRationalReference) {
    const SeparatorGuard guard('.');
    const auto rows = test::ReferenceRows("format_vectors.csv");
    ASSERT_FALSE(rows.empty()) << "format_vectors.csv not found";
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 2u);
        EXPECT_EQ(FormatResult(std::strtold(row[0].c_str(), nullptr)), row[1]) << row[0];
    }
}

}  // namespace
}  // namespace calc
