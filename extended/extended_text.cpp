/*
 * Writes an extended number in decimal by exact integer arithmetic, so that the digits are rounded
 * just once. ScientificText deals with the sign, NaN, infinity and zero itself and hands a finite
 * nonzero number to SignificantDigits. That scales the number in a BigUnsigned until its whole
 * part has one or two digits more than the text needs, then cuts and rounds the digit string.
 * Whatever the shift and the divisions drop survives as a flag, which tells a true tie from a
 * value just above it.
 */
#include "extended/extended_text.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "extended/decimal_digits.h"
#include "extended/x87_rules.h"

namespace extended {
namespace {

constexpr int kSignificantDigits = 21;

// Twice a word, for the products and dividends of the word-by-word steps.
using DoubleWord = extended_internal::Wide;

// A nonnegative integer of any size: 64-bit words, least significant first.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value) : words_{value} {}

    void ShiftLeft(int count) {
        words_.insert(words_.begin(), static_cast<std::size_t>(count / 64), 0);
        const int bits = count % 64;
        // With bits = 0 the loop would shift a 64-bit word by 64, which is undefined, so a
        // multiple of 64 moves whole words only.
        if (bits != 0) {
            words_.push_back(0);
            // From the top down, so that words_[i - 1] is still unshifted when its high bits move
            // up.
            for (std::size_t i = words_.size() - 1; i > 0; --i) {
                words_[i] = (words_[i] << bits) | (words_[i - 1] >> (64 - bits));
            }
            words_[0] <<= bits;
        }
    }

    // Returns whether a nonzero bit was shifted out.
    bool ShiftRight(int count) {
        const auto end = words_.begin() + std::min<std::ptrdiff_t>(count / 64, std::ssize(words_));
        bool lost = std::any_of(words_.begin(), end, [](std::uint64_t w) { return w != 0; });
        words_.erase(words_.begin(), end);
        const int bits = count % 64;
        if (bits != 0 && !words_.empty()) {
            // The low bits that are about to go, tested before the loop overwrites them.
            lost = lost || (words_[0] << (64 - bits)) != 0;
            for (std::size_t i = 0; i + 1 < words_.size(); ++i) {
                words_[i] = (words_[i] >> bits) | (words_[i + 1] << (64 - bits));
            }
            words_.back() >>= bits;
        }
        return lost;
    }

    void MultiplyByPowerOfTen(int exponent) {
        for (; exponent > 0; exponent -= kLargestWordPower) {
            Multiply(PowerOfTen(std::min(exponent, kLargestWordPower)));
        }
    }

    // Returns whether the remainder was nonzero.
    bool DivideByPowerOfTen(int exponent) {
        bool nonzeroRemainder = false;
        for (; exponent > 0; exponent -= kLargestWordPower) {
            // Divide stands first so that || cannot skip it once a remainder was nonzero.
            nonzeroRemainder = Divide(PowerOfTen(std::min(exponent, kLargestWordPower))) != 0 || nonzeroRemainder;
        }
        return nonzeroRemainder;
    }

    std::string Digits() const {
        BigUnsigned quotient = *this;
        std::string digits;
        while (!quotient.words_.empty()) {
            digits += static_cast<char>('0' + quotient.Divide(10));
        }
        std::reverse(digits.begin(), digits.end());
        return digits;
    }

private:
    static constexpr int kLargestWordPower = 19;  // 10^19 < 2^64

    static std::uint64_t PowerOfTen(int exponent) {
        std::uint64_t power = 1;
        for (int i = 0; i < exponent; ++i) {
            power *= 10;
        }
        return power;
    }

    void Multiply(std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint64_t& word : words_) {
            const DoubleWord product = DoubleWord{word} * factor + carry;
            word = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0) {
            words_.push_back(carry);
        }
    }

    // Returns the remainder.
    std::uint64_t Divide(std::uint64_t divisor) {
        // The remainder stays below the divisor, so each step's quotient fits in one word.
        std::uint64_t remainder = 0;
        for (auto word = words_.rbegin(); word != words_.rend(); ++word) {
            const DoubleWord dividend = (DoubleWord{remainder} << 64) | *word;
            *word = static_cast<std::uint64_t>(dividend / divisor);
            remainder = static_cast<std::uint64_t>(dividend - DoubleWord{*word} * divisor);
        }
        // Digits stops when no words are left, so leading zero words must go.
        while (!words_.empty() && words_.back() == 0) {
            words_.pop_back();
        }
        return remainder;
    }

    // Zero may have no words at all; shifts can leave zero words at the top.
    std::vector<std::uint64_t> words_;
};

// The finite nonzero |x| = significand × 2^exponent rounded to 21 significant digits d1 … d21, with
// |x| ≈ d1.d2…d21 × 10^decimalExponent.
struct RoundedDigits {
    std::string digits;
    int decimalExponent;
};

// Requires a nonzero significand. For 273.15, exponent is −55, bits 9, lowest 2 and scale 19; n
// then has 22 digits, and the decimal exponent is 22 − 1 − 19 = 2.
RoundedDigits SignificantDigits(std::uint64_t significand, int exponent) {
    // 10^lowest <= 2^(bits − 1) <= |x|.
    const int bits = 64 - std::countl_zero(significand) + exponent;
    const int lowest = extended_internal::DecimalExponentOfPowerOfTwo(bits - 1);
    // n = floor(|x| × 10^scale) has 22 or 23 digits: 10^21 <= n < 2 × 10^22.
    const int scale = kSignificantDigits - lowest;
    // Enlarging comes before the right shift and the division, so that no digit is dropped early.
    BigUnsigned n(significand);
    n.ShiftLeft(std::max(exponent, 0));
    n.MultiplyByPowerOfTen(std::max(scale, 0));
    // Whether the floor dropped a nonzero fraction.
    bool dropped = n.ShiftRight(std::max(-exponent, 0));
    dropped = n.DivideByPowerOfTen(std::max(-scale, 0)) || dropped;
    const std::string all = n.Digits();

    RoundedDigits rounded{all.substr(0, kSignificantDigits), static_cast<int>(all.size()) - 1 - scale};
    // One or two digits, so tail[0] exists.
    const std::string tail = all.substr(kSignificantDigits);
    // A first dropped digit 5 is exactly half only when nothing nonzero follows it.
    const bool exactlyHalf = tail[0] == '5' && !dropped && tail.find_first_not_of('0', 1) == std::string::npos;
    const bool odd = (rounded.digits.back() - '0') % 2 != 0;
    // 576460752303423488.0625 × 10^4 ends in 0625 with nothing dropped: the tail is 5, a tie, and
    // the 2 before it is even, so it stays.
    if (tail[0] > '5' || (tail[0] == '5' && (!exactlyHalf || odd))) {
        // A carry out of all nines leaves 1 and zeros in the same length, one decade up.
        if (AddOneInLastPlace(rounded.digits)) {
            ++rounded.decimalExponent;
        }
    }
    return rounded;
}

}  // namespace

std::string ScientificText(Extended x) {
    const std::string sign = x.SignBit() ? "-" : "";
    if (x.IsNaN()) {
        return sign + "nan";
    }
    if (x.IsInf()) {
        return sign + "inf";
    }
    RoundedDigits rounded{std::string(kSignificantDigits, '0'), 0};
    if (!x.IsZero()) {
        const int biasedExponent = x87::ExponentRead(extended_internal::BiasedExponent(x));
        // In the format the binary point follows bit 63; taking the significand as an integer
        // moves it 63 places.
        rounded = SignificantDigits(x.Significand(), biasedExponent - extended_internal::kBias - 63);
    }
    const std::string exponentDigits = std::to_string(std::abs(rounded.decimalExponent));
    return sign + rounded.digits[0] + "." + rounded.digits.substr(1) + "e" + (rounded.decimalExponent < 0 ? "-" : "+") +
           (exponentDigits.size() < 2 ? "0" : "") + exponentDigits;
}

}  // namespace extended
