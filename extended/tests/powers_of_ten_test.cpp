#include "extended/powers_of_ten.h"

#include <bit>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "extended_bits.h"

namespace extended::test {
namespace {

// 10^exponent as an exact integer in 32-bit words, least significant first.
std::vector<std::uint32_t> PowerOfTenWords(int exponent) {
    std::vector<std::uint32_t> words{1};
    for (int i = 0; i < exponent; ++i) {
        std::uint64_t carry = 0;
        for (std::uint32_t& word : words) {
            const std::uint64_t product = std::uint64_t{word} * 10 + carry;
            word = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            words.push_back(static_cast<std::uint32_t>(carry));
        }
    }
    return words;
}

bool Bit(const std::vector<std::uint32_t>& words, int index) {
    return ((words[index / 32] >> (index % 32)) & 1) != 0;
}

// The extended number of an integer whose bits all fit in a 64-bit significand: the top bit moved to
// bit 63, the exponent of that bit biased by 0x3FFF. Fails the test if a set bit falls below.
Extended ExactExtended(const std::vector<std::uint32_t>& words) {
    const int top = 32 * static_cast<int>(words.size() - 1) + std::bit_width(words.back()) - 1;
    std::uint64_t significand = 0;
    for (int index = top; index >= 0; --index) {
        if (index > top - 64) {
            significand |= std::uint64_t{Bit(words, index)} << (63 - (top - index));
        } else {
            EXPECT_FALSE(Bit(words, index)) << "bit " << index << " is below the significand";
        }
    }
    return Extended::FromBits(static_cast<std::uint16_t>(0x3FFF + top), significand);
}

// 1 × 10^k is exact, so it shows the bits that ScaleByPowerOfTen holds for each exactly held power.
TEST(ScaleByPowerOfTen, ExactPowersAreTheIntegersPowersOfTen) {
    for (int exponent = 0; exponent <= 27; ++exponent) {
        SCOPED_TRACE(exponent);
        const Extended power = ScaleByPowerOfTen(Extended::FromInteger(1), exponent);
        EXPECT_EQ(Hex(power), Hex(ExactExtended(PowerOfTenWords(exponent))));
        EXPECT_FALSE(power.conditions);
    }
}

}  // namespace
}  // namespace extended::test
