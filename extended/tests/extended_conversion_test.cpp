#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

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

// Each binary format's boundaries; every encoding is exact in the extended format.
TEST(ExtendedConversion, FromIeeeBitsIsExact) {
    struct Row {
        const char* what;
        std::uint64_t bits;
        int exponentBits;
        int fractionBits;
        Bits x;
    } const rows[] = {
        {"1.5", 0x3FF8000000000000, 11, 52, {0x3FFF, 0xC000000000000000}},
        {"-0", 0x8000000000000000, 11, 52, {0x8000, 0x0000000000000000}},
        {"the largest double", 0x7FEFFFFFFFFFFFFF, 11, 52, {0x43FE, 0xFFFFFFFFFFFFF800}},
        {"the smallest normal double", 0x0010000000000000, 11, 52, {0x3C01, 0x8000000000000000}},
        {"the largest subnormal double", 0x000FFFFFFFFFFFFF, 11, 52, {0x3C00, 0xFFFFFFFFFFFFF000}},
        {"the smallest subnormal double, negative", 0x8000000000000001, 11, 52, {0xBBCD, 0x8000000000000000}},
        {"-inf", 0xFFF0000000000000, 11, 52, {0xFFFF, 0x8000000000000000}},
        {"a quiet NaN keeps its fraction", 0x7FF8000000000001, 11, 52, {0x7FFF, 0xC000000000000800}},
        {"a signalling NaN comes out quiet", 0xFFF0000000000001, 11, 52, {0xFFFF, 0xC000000000000800}},
        {"the smallest subnormal float (1e-45)", 0x00000001, 8, 23, {0x3F6A, 0x8000000000000000}},
        {"a subnormal float (1e-40)", 0x000116C2, 8, 23, {0x3F7A, 0x8B61000000000000}},
        {"the largest float", 0x7F7FFFFF, 8, 23, {0x407E, 0xFFFFFF0000000000}},
        {"a float NaN", 0x7FC00000, 8, 23, {0x7FFF, 0xC000000000000000}},
        {"the smallest subnormal half", 0x0001, 5, 10, {0x3FE7, 0x8000000000000000}},
        {"the largest half, negative", 0xFBFF, 5, 10, {0xC00E, 0xFFE0000000000000}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Extended x = Extended::FromIeeeBits(row.bits, row.exponentBits, row.fractionBits);
        EXPECT_EQ(Hex(x), Hex(row.x.Value()));
        EXPECT_FALSE(x.conditions);
    }
}

#ifdef DELTAQ_HAS_X87
// The x87 loads every double and float exactly: fld must agree with the bits, NaNs aside.
TEST(ExtendedConversion, FromIeeeBitsMatchesTheX87OnGeneratedNumbers) {
    std::mt19937_64 random(20250107);
    for (int n = 0; n < 200'000; ++n) {
        const std::uint64_t bits = n % 4 == 0 ? random() >> (random() % 64) : random();  // subnormals too
        const auto single = static_cast<std::uint32_t>(bits);
        const volatile double asDouble = std::bit_cast<double>(bits);
        const volatile float asFloat = std::bit_cast<float>(single);
        if (asDouble == asDouble) {
            ASSERT_EQ(Hex(Extended::FromIeeeBits(bits, 11, 52)), Hex(AsExtended(asDouble))) << DoubleHex(bits);
        }
        if (asFloat == asFloat) {
            ASSERT_EQ(Hex(Extended::FromIeeeBits(single, 8, 23)), Hex(AsExtended(asFloat))) << single;
        }
    }
}
#endif

// Integers of any size round once, to nearest with ties to even, at the 64th bit from the leading one.
TEST(ExtendedConversion, FromMagnitudeRoundsToNearestEven) {
    constexpr std::uint64_t kOnes = UINT64_MAX;
    constexpr Bits kOverflowed = {0x7FFF, 0x8000000000000000};
    struct Row {
        const char* what;
        bool negative;
        std::vector<std::uint64_t> words;
        Bits x;
        Conditions conditions;
    } const rows[] = {
        {"zero, no words", false, {}, {0x0000, 0}, {}},
        {"-0 with leading zero words", true, {0, 0}, {0x8000, 0}, {}},
        {"2^64 - 1 fits", false, {kOnes, 0}, {0x403E, kOnes}, {}},
        {"-2^64", true, {0, 1}, {0xC03F, 0x8000000000000000}, {}},
        {"2^64 + 1: a tie goes down to the even neighbour", false, {1, 1}, {0x403F, 0x8000000000000000}, kInexact},
        {"2^64 + 3: a tie goes up to the even neighbour", false, {3, 1}, {0x403F, 0x8000000000000002}, kInexact},
        {"2^65 - 1: a carry gives the next power of two", false, {kOnes, 1}, {0x4040, 0x8000000000000000}, kInexact},
        {"2^70 + 1", false, {1, 64}, {0x4045, 0x8000000000000000}, kInexact},
        {"2^70 + 2^6 + 1: just above a tie goes up", false, {65, 64}, {0x4045, 0x8000000000000001}, kInexact},
        {"2^128 + 2^64: a tie in the third word from the top", false, {0, 1, 1}, {0x407F, 0x8000000000000000}, kInexact},
        {"2^128 + 2^64 + 1: just above it", false, {1, 1, 1}, {0x407F, 0x8000000000000001}, kInexact},
        {"2^191 + 2^127 + 1: a tie decided by the lowest word", false, {1, 0x8000000000000000, 0x8000000000000000},
         {0x40BE, 0x8000000000000001}, kInexact},
        {"2^129 - 1: all ones round up", false, {kOnes, kOnes, 1}, {0x4080, 0x8000000000000000}, kInexact},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Extended x = Extended::FromMagnitude(row.negative, row.words);
        EXPECT_EQ(Hex(x), Hex(row.x.Value()));
        EXPECT_EQ(x.conditions, row.conditions);
    }

    // 2^16384 − 2^16320 is the largest finite number; half its last place above it overflows.
    std::vector<std::uint64_t> largest(256, 0);
    largest[255] = 0xFFFFFFFFFFFFFFFF;
    EXPECT_EQ(Hex(Extended::FromMagnitude(false, largest)), Hex(Bits{0x7FFE, kOnes}.Value()));
    std::vector<std::uint64_t> tie = largest;
    tie[254] = 0x8000000000000000;
    EXPECT_EQ(Hex(Extended::FromMagnitude(false, tie)), Hex(kOverflowed.Value()));
    EXPECT_EQ(Extended::FromMagnitude(false, tie).conditions, kOverflow | kInexact);
    tie[254] = 0x7FFFFFFFFFFFFFFF;
    EXPECT_EQ(Hex(Extended::FromMagnitude(false, tie)), Hex(Bits{0x7FFE, kOnes}.Value()));
    std::vector<std::uint64_t> beyond(257, 0);
    beyond[256] = 1;  // 2^16384
    EXPECT_EQ(Hex(Extended::FromMagnitude(true, beyond)), Hex(Bits{0xFFFF, 0x8000000000000000}.Value()));
}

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
