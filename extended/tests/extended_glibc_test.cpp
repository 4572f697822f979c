#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "extended/extended.h"
#include "extended/extended_text.h"
#include "extended_cases.h"
#include "extended_operands.h"
#include "x87_long_double.h"

// extended::Extended's text, exponent and classes against glibc on the same bits, the C library's
// `long double` being the x87 format here.
namespace extended::test {
namespace {

std::string Printf(Extended x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.20Le", AsLongDouble(x));
    return text;
}

// glibc's printf drops the integer bit of a pseudo-denormal (extended_text_test has the type's text).
bool IsPseudoDenormal(Extended x) {
    return (x.SignAndExponent() & 0x7FFF) == 0 && x.Significand() >= 0x8000'0000'0000'0000;
}

// Every exponent, each with a random significand and sign, then ties: values of few significant bits,
// whose decimal expansion can end right after the 21st digit, at random exponents.
TEST(ExtendedAgainstGlibc, ScientificTextIsPrintfs) {
    std::mt19937_64 random(0x5EED4000);
    int differences = 0;
    const auto check = [&](Extended x) {
        if (!IsPseudoDenormal(x) && ScientificText(x) != Printf(x) && differences++ == 0) {
            ADD_FAILURE() << "first difference: " << Hex(x) << ": printf " << Printf(x) << ", ScientificText " << ScientificText(x);
        }
    };
    for (int exponent = 0; exponent <= 0x7FFF; ++exponent) {
        const std::uint64_t integerBit = exponent == 0 ? 0 : 0x8000'0000'0000'0000;
        const auto signAndExponent = static_cast<std::uint16_t>(exponent | (random() & 0x8000));
        check(Extended::FromBits(signAndExponent, (random() >> 1) | integerBit));
    }
    for (int i = 0; i < 20000; ++i) {
        const auto signAndExponent = static_cast<std::uint16_t>(random() % 0x7FFF + 1);
        const std::uint64_t significand = (random() | 0x8000'0000'0000'0000) & ~(~std::uint64_t{0} >> (random() % 12 + 1));
        check(Extended::FromBits(signAndExponent, significand));
    }
    EXPECT_EQ(differences, 0);
}

TEST(ExtendedAgainstGlibc, BinaryExponentAndClassesAreGlibcs) {
    OperandSource source(0x5EED5000);
    int differences = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const Extended x = i % 2 == 0 ? source.AnyBits() : source.RoundingOperand();
        const long double value = AsLongDouble(x);
        int exponent = 0;
        std::frexp(value, &exponent);
        const bool refused = (x.SignAndExponent() & 0x7FFF) != 0 && x.Significand() < 0x8000'0000'0000'0000;
        // glibc's frexpl gives refused encodings an exponent of its own choosing.
        const bool same = (refused || x.BinaryExponent() == exponent) && x.IsNaN() == std::isnan(value) &&
                          x.IsInf() == std::isinf(value) && x.IsZero() == (std::fpclassify(value) == FP_ZERO) &&
                          x.IsSubnormal() == (std::fpclassify(value) == FP_SUBNORMAL) && x.SignBit() == std::signbit(value);
        if (!same && differences++ == 0) {
            ADD_FAILURE() << "first difference: " << Hex(x) << ": frexp " << exponent << ", BinaryExponent " << x.BinaryExponent()
                          << "; isnan " << std::isnan(value) << ", isinf " << std::isinf(value) << ", fpclassify "
                          << std::fpclassify(value);
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace extended::test
