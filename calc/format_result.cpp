#include "calc/format_result.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "calc/decimal_separator.h"
#include "calc/powers_of_ten.h"

namespace calc {
namespace {

constexpr int kSignificantDigits = 18;
constexpr int kDecimals = 4;
constexpr int kExponentFormDigits = 15;
constexpr long double kDigitsCeiling = 1e18L;  // 10^kSignificantDigits
constexpr long double kDigitsFloor = 1e17L;    // 10^(kSignificantDigits - 1)

// |v| = 0.d1 d2 … dn × 10^exponent, the digits being ASCII.
struct DecimalDigits {
    std::array<char, kSignificantDigits> digits{};
    int count = 0;
    int exponent = 0;
};

// The exponent E with 10^(E-1) <= magnitude < 10^E, estimated from the binary exponent; the estimate
// is off by at most one.
int DecimalExponentEstimate(long double magnitude) {
    constexpr double kLog10Of2 = 0.30102999566398120;
    // The binary exponent b with 2^(b-1) <= magnitude < 2^b, read from the encoding when it is an
    // ordinary normal one, as it is for every result of arithmetic.
    struct Bits {
        std::uint64_t significand;
        std::uint64_t signAndExponent;
    };
    const auto bits = std::bit_cast<Bits>(magnitude);
    const auto biased = static_cast<int>(bits.signAndExponent & 0x7FFF);
    int binaryExponent = biased - 16382;
    if (biased == 0 || (bits.significand >> 63) == 0) {
        std::frexp(magnitude, &binaryExponent);
    }
    return static_cast<int>(std::floor((binaryExponent - 1) * kLog10Of2)) + 1;
}

// The integer nearest to `value` in the current rounding mode, as std::rint gives it; |value| < 2^63.
std::int64_t RoundToInteger(long double value) {
    std::int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(value) : "st");
    return result;
}

// The two-digit groups "00" … "99", for writing integers two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes `value` < 10^9 as exactly nine digits, with leading zeros.
void WriteNineDigits(char* out, std::uint32_t value) {
    out[8] = static_cast<char>('0' + value % 10);
    value /= 10;
    for (int i = 6; i >= 0; i -= 2) {
        std::memcpy(out + i, &kDigitPairs[2 * (value % 100)], 2);
        value /= 100;
    }
}

// magnitude × 10^exponent as ScaleByPowerOfTen gives it, inline for the usual exponents.
long double Scaled(long double magnitude, int exponent) {
    if (exponent >= -detail::kLargestExactPower && exponent <= detail::kLargestExactPower) [[likely]] {
        return ScaleByExactPowerOfTen(magnitude, exponent);
    }
    return ScaleByPowerOfTen(magnitude, exponent);
}

// |v| rounded to 18 significant digits: whole × 10^(exponent − 18), 10^17 <= whole < 10^18.
struct EighteenDigits {
    std::int64_t whole;
    int exponent;
};

// Rounds the normal, finite `magnitude` to 18 significant digits.
EighteenDigits EighteenDigitForm(long double magnitude) {
    int exponent = DecimalExponentEstimate(magnitude);
    long double scaled = Scaled(magnitude, kSignificantDigits - exponent);
    // E is settled on the scaled value itself: where the product rounds across a power of ten,
    // either neighbouring E gives the same 18 digits.
    if (scaled < kDigitsFloor) {
        --exponent;
        scaled = Scaled(magnitude, kSignificantDigits - exponent);
    } else if (scaled >= kDigitsCeiling) {
        ++exponent;
        scaled = Scaled(magnitude, kSignificantDigits - exponent);
    }
    constexpr std::int64_t kIntegerCeiling = 1'000'000'000'000'000'000;  // 10^kSignificantDigits
    constexpr std::int64_t kIntegerFloor = kIntegerCeiling / 10;
    std::int64_t whole = RoundToInteger(scaled);  // to nearest, ties to even
    if (whole >= kIntegerCeiling) {
        whole /= 10;
        ++exponent;
    }
    // Beyond 10^27 the scaling is a chain of roundings that can leave the value a unit short of 10^17.
    return {std::max(whole, kIntegerFloor), exponent};
}

DecimalDigits DigitsOf(const EighteenDigits& form) {
    constexpr std::int64_t kHalf = 1'000'000'000;  // 10^(kSignificantDigits / 2)
    DecimalDigits digits;
    digits.count = kSignificantDigits;
    digits.exponent = form.exponent;
    WriteNineDigits(digits.digits.data(), static_cast<std::uint32_t>(form.whole / kHalf));
    WriteNineDigits(digits.digits.data() + kSignificantDigits / 2, static_cast<std::uint32_t>(form.whole % kHalf));
    return digits;
}

constexpr std::int64_t PowerOfTen(int k) {
    return k == 0 ? 1 : 10 * PowerOfTen(k - 1);
}

// x / 10^k for 0 <= k < 18, each divisor a constant, which the compiler turns into a multiplication:
// a division by a variable would wait for the divider.
template <std::size_t... K>
std::int64_t DividedByPowerOfTen(std::int64_t x, int k, std::index_sequence<K...>) {
    std::int64_t quotient = x;
    (void)((static_cast<int>(K) == k ? (quotient = x / PowerOfTen(K), true) : false) || ...);
    return quotient;
}

// Keeps the first `keep` digits, rounding half away from zero on the next digit alone, then drops
// trailing zeros. A carry out of the first digit leaves the single digit 1 one decade higher.
void RoundToDigits(DecimalDigits& form, int keep) {
    if (keep < 0) {
        form.count = 0;
        return;
    }
    if (keep < form.count) {
        const bool roundUp = form.digits[keep] >= '5';
        form.count = keep;
        if (roundUp) {
            int i = keep - 1;
            for (; i >= 0 && form.digits[i] == '9'; --i) {
                form.digits[i] = '0';
            }
            if (i >= 0) {
                ++form.digits[i];
            } else {
                form.digits[0] = '1';
                form.count = 1;
                ++form.exponent;
            }
        }
    }
    while (form.count > 0 && form.digits[form.count - 1] == '0') {
        --form.count;
    }
}

// Room for a sign, 18 digits, the leading zeros of a value below 10^-4 that still shows, a separator
// and an exponent of the exponent form.
using TextBuffer = std::array<char, 48>;

// The plain form of units × 10^-decimals, units > 0, without trailing zeros.
std::string PlainForm(bool negative, std::int64_t units, int decimals, char separator) {
    while (decimals > 0 && units % 10 == 0) {
        units /= 10;
        --decimals;
    }
    TextBuffer buffer;
    char* const end = buffer.data() + buffer.size();
    char* out = end;
    for (int i = 0; i < decimals; ++i) {
        *--out = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (decimals > 0) {
        *--out = separator;
    }
    do {
        *--out = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    if (negative) {
        *--out = '-';
    }
    return std::string(out, end);
}

std::string ExponentForm(bool negative, const DecimalDigits& form, char separator) {
    std::string text;
    if (negative) {
        text += '-';
    }
    text += form.digits[0];
    if (form.count > 1) {
        text += separator;
        text.append(form.digits.data() + 1, form.digits.data() + form.count);
    }
    text += 'E';
    text += std::to_string(form.exponent - 1);
    return text;
}

}  // namespace

std::string FormatResult(long double value) {
    if (value == 0.0L || std::fpclassify(value) == FP_SUBNORMAL) {
        return "0";
    }
    if (std::isinf(value)) {
        return "INF";
    }
    if (std::isnan(value)) {
        return "NAN";
    }
    const char separator = LocaleDecimalSeparator();
    const bool negative = std::signbit(value);
    const EighteenDigits form = EighteenDigitForm(std::fabs(value));
    if (form.exponent > kSignificantDigits) {
        DecimalDigits digits = DigitsOf(form);
        RoundToDigits(digits, kExponentFormDigits);
        return ExponentForm(negative, digits, separator);
    }
    // Four decimals kept of the 18 digits, rounded on the next digit alone, half away from zero:
    // the text shows units × 10^-4; from E = 14 on every digit is kept and fewer decimals remain.
    const int keep = form.exponent + kDecimals;
    if (keep < 0) {
        return "0";
    }
    std::int64_t units = form.whole;
    int decimals = kSignificantDigits - form.exponent;
    if (keep < kSignificantDigits) {
        units = (DividedByPowerOfTen(form.whole, kSignificantDigits - 1 - keep,
                                    std::make_index_sequence<kSignificantDigits>{}) + 5) / 10;
        decimals = kDecimals;
    }
    if (units == 0) {
        return "0";
    }
    return PlainForm(negative, units, decimals, separator);
}

}  // namespace calc
