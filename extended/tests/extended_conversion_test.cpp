#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "extended/extended.h"
#include "extended/powers_of_ten.h"
#include "extended_cases.h"
#include "x87_long_double.h"

namespace extended::test {
namespace {

// "3FF0000000000000" for 1.0.
std::string DoubleHex(std::uint64_t bits) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
    return text;
}

std::string DoubleHex(double x) {
    return DoubleHex(std::bit_cast<std::uint64_t>(x));
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define DELTAQ_HAS_X87 1

// The x87's own conversion: fstp to a double under the control word the program starts with, which
// rounds to nearest.
std::uint64_t X87DoubleBits(Extended x) {
    volatile long double loaded = test::AsLongDouble(x);  // read back at run time, so that no compiler folds the cast
    return std::bit_cast<std::uint64_t>(static_cast<double>(loaded));
}
#endif

// The expected bits are exact rational arithmetic's, and the x87's where there is one.
TEST(ExtendedConversion, ToDoubleRoundsAsTheX87StoresADouble) {
    struct Row {
        const char* rule;
        Bits x;
        std::uint64_t bits;  // of the double
    } const rows[] = {
        {"exact", {0x3FFF, 0x8000000000000000}, 0x3FF0000000000000},                                   // 1
        {"rounded to nearest", {0x3FFD, 0xAAAAAAAAAAAAAAAB}, 0x3FD5555555555555},                      // 1/3
        {"negative", {0xC000, 0xC000000000000000}, 0xC008000000000000},                                // -3
        {"a tie goes down to the even neighbour", {0x3FFF, 0x8000000000000400}, 0x3FF0000000000000},
        {"a tie goes up to the even neighbour", {0x3FFF, 0x8000000000000C00}, 0x3FF0000000000002},
        {"just above a tie goes up", {0x3FFF, 0x8000000000000401}, 0x3FF0000000000001},
        {"just below a tie goes down", {0x3FFF, 0x8000000000000BFF}, 0x3FF0000000000001},
        {"a carry out of the significand gives the next power of two", {0x3FFF, 0xFFFFFFFFFFFFFC00}, 0x4000000000000000},
        {"the largest double", {0x43FE, 0xFFFFFFFFFFFFF800}, 0x7FEFFFFFFFFFFFFF},
        {"just below the tie above the largest double", {0x43FE, 0xFFFFFFFFFFFFFBFF}, 0x7FEFFFFFFFFFFFFF},
        {"the tie above the largest double overflows", {0x43FE, 0xFFFFFFFFFFFFFC00}, 0x7FF0000000000000},
        {"beyond the doubles", {0xC3FF, 0x8000000000000000}, 0xFFF0000000000000},                      // -2^1024
        {"the largest extended number", {0x7FFE, 0xFFFFFFFFFFFFFFFF}, 0x7FF0000000000000},
        {"the smallest normal double", {0x3C01, 0x8000000000000000}, 0x0010000000000000},
        {"the largest subnormal double", {0x3C00, 0xFFFFFFFFFFFFF000}, 0x000FFFFFFFFFFFFF},
        {"a tie rounds up to the smallest normal double", {0x3C00, 0xFFFFFFFFFFFFF800}, 0x0010000000000000},
        {"a subnormal double", {0xBBFF, 0x8000000000000000}, 0x8004000000000000},                      // -2^-1024
        {"the smallest subnormal double", {0x3BCD, 0x8000000000000000}, 0x0000000000000001},
        {"a subnormal tie goes up to the even neighbour", {0x3BCD, 0xC000000000000000}, 0x0000000000000002},
        {"a subnormal tie goes down to the even neighbour", {0x3BCE, 0xA000000000000000}, 0x0000000000000002},
        {"half the smallest subnormal double is a tie with zero", {0x3BCC, 0x8000000000000000}, 0x0000000000000000},
        {"just above that half rounds up", {0x3BCC, 0x8000000000000001}, 0x0000000000000001},
        {"far below the doubles, the sign kept", {0xB82F, 0x8000000000000000}, 0x8000000000000000},   // -2^-2000
        {"an extended subnormal", {0x0000, 0x0000000000000001}, 0x0000000000000000},
        {"a pseudo-denormal", {0x8000, 0x8000000000000000}, 0x8000000000000000},
        {"+0", {0x0000, 0x0000000000000000}, 0x0000000000000000},
        {"-0", {0x8000, 0x0000000000000000}, 0x8000000000000000},
        {"+inf", {0x7FFF, 0x8000000000000000}, 0x7FF0000000000000},
        {"-inf", {0xFFFF, 0x8000000000000000}, 0xFFF0000000000000},
        {"a quiet NaN keeps its sign and its top fraction bits", {0x7FFF, 0xC123456789ABCDEF}, 0x7FF82468ACF13579},
        {"a signalling NaN comes out quiet", {0xFFFF, 0x8000000000000800}, 0xFFF8000000000001},
        {"a signalling NaN with only low bits comes out quiet", {0x7FFF, 0x8000000000000001}, 0x7FF8000000000000},
        {"the default NaN", {0xFFFF, 0xC000000000000000}, 0xFFF8000000000000},
        {"an unnormal gives the default NaN", {0x3FFF, 0x4000000000000000}, 0xFFF8000000000000},
        {"a pseudo-infinity gives the default NaN", {0x7FFF, 0x0000000000000000}, 0xFFF8000000000000},
        {"a pseudo-NaN gives the default NaN", {0x7FFF, 0x4000000000000001}, 0xFFF8000000000000},
    };
    for (const Row& row : rows) {
        const Extended x = row.x.Value();
        SCOPED_TRACE(std::string(row.rule) + ": " + Hex(x));
        EXPECT_EQ(DoubleHex(x.ToDouble()), DoubleHex(row.bits));
#ifdef DELTAQ_HAS_X87
        EXPECT_EQ(DoubleHex(X87DoubleBits(x)), DoubleHex(row.bits));
#endif
    }
}

#ifdef DELTAQ_HAS_X87
// Numbers about the doubles' range, from below the subnormal doubles to beyond the largest, many of
// them on or next to a tie at some place: each must convert as the x87 converts it.
TEST(ExtendedConversion, ToDoubleMatchesTheX87OnGeneratedNumbers) {
    std::mt19937_64 random(20240611);
    constexpr int kSmallest = 0x3BCD - 70;  // 2^-1144, far below the smallest subnormal double
    constexpr int kLargest = 0x43FF + 2;    // 2^1026, beyond the largest double
    std::uniform_int_distribution<int> exponents(kSmallest, kLargest);
    std::uniform_int_distribution<int> places(1, 63);
    for (int n = 0; n < 200'000; ++n) {
        std::uint64_t significand = random() | 0x8000'0000'0000'0000;
        if (n % 2 == 0) {
            // A tie at bit `place`, or a unit either side of it.
            const int place = places(random);
            significand = (significand >> place << place) | (std::uint64_t{1} << (place - 1));
            significand += static_cast<std::uint64_t>(static_cast<int>(random() % 3) - 1);
        }
        if (n % 16 == 0) {
            significand &= 0x7FFF'FFFF'FFFF'FFFF;  // an unnormal, refused
        }
        const auto sign = static_cast<std::uint16_t>(n % 4 == 1 ? 0x8000 : 0);
        const Extended x = Extended::FromBits(static_cast<std::uint16_t>(sign | exponents(random)), significand);
        ASSERT_EQ(DoubleHex(x.ToDouble()), DoubleHex(X87DoubleBits(x))) << Hex(x);
    }
}
#endif

TEST(ExtendedConversion, DecimalExponentBracketsTheNumberBetweenPowersOfTen) {
    struct Row {
        const char* what;
        Bits x;
        int exponent;  // 10^E <= |x| < 10^(E+1)
        int estimate;  // from the power of two below |x|
    } const rows[] = {
        {"1", {0x3FFF, 0x8000000000000000}, 0, 0},
        {"just below 10", {0x4002, 0x9FFFFFFFFFFFFFFF}, 0, 0},
        {"10, above 8", {0x4002, 0xA000000000000000}, 1, 0},
        {"100, above 64", {0x4005, 0xC800000000000000}, 2, 1},
        {"128", {0x4006, 0x8000000000000000}, 2, 2},
        {"-999.9", {0xC008, 0xF9F999999999999A}, 2, 2},
        {"0.5", {0x3FFE, 0x8000000000000000}, -1, -1},
        {"0.1 rounded up", {0x3FFB, 0xCCCCCCCCCCCCCCCD}, -1, -2},
        {"just below 0.1 rounded up", {0x3FFB, 0xCCCCCCCCCCCCCCCC}, -2, -2},
        {"10^27, the largest exact power", {0x4058, 0xCECB8F27F4200F3A}, 27, 26},
        {"just below 10^27", {0x4058, 0xCECB8F27F4200F39}, 26, 26},
        {"the largest number", {0x7FFE, 0xFFFFFFFFFFFFFFFF}, 4932, 4931},
        {"the smallest normal number", {0x0001, 0x8000000000000000}, -4932, -4932},
        {"the smallest subnormal", {0x0000, 0x0000000000000001}, -4951, -4951},
        {"+0", {0x0000, 0x0000000000000000}, 0, 0},
        {"-inf", {0xFFFF, 0x8000000000000000}, 0, 0},
        {"a NaN", {0x7FFF, 0xC000000000000000}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + ": " + Hex(row.x.Value()));
        EXPECT_EQ(DecimalExponent(row.x.Value()), row.exponent);
        EXPECT_EQ(row.x.Value().DecimalExponentEstimate(), row.estimate);
    }
}

// At every power of ten among the normal numbers, as the calculation forms it, and just below it.
TEST(ExtendedConversion, DecimalExponentStepsAtEachPowerOfTen) {
    for (int exponent = -4931; exponent <= 4932; ++exponent) {
        const Extended power = ScaleByPowerOfTen(Extended::FromInteger(1), exponent);
        const Extended below = power.Significand() == 0x8000'0000'0000'0000
                                   ? Extended::FromBits(static_cast<std::uint16_t>(power.SignAndExponent() - 1), UINT64_MAX)
                                   : Extended::FromBits(power.SignAndExponent(), power.Significand() - 1);
        ASSERT_EQ(DecimalExponent(power), exponent) << Hex(power);
        ASSERT_EQ(DecimalExponent(-power), exponent) << Hex(power);
        ASSERT_EQ(DecimalExponent(below), exponent - 1) << Hex(below);
    }
}

}  // namespace
}  // namespace extended::test
