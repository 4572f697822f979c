#include "calc/format_result.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);  // 2^(b-1) <= magnitude < 2^b
    return static_cast<int>(std::floor((binaryExponent - 1) * kLog10Of2)) + 1;
}

// Rounds the normal, finite `magnitude` to 18 significant digits.
DecimalDigits EighteenDigitForm(long double magnitude) {
    int exponent = DecimalExponentEstimate(magnitude);
    long double scaled = ScaleByPowerOfTen(magnitude, kSignificantDigits - exponent);
    // E is settled on the scaled value itself: where the product rounds across a power of ten,
    // either neighbouring E gives the same 18 digits.
    if (scaled < kDigitsFloor) {
        --exponent;
        scaled = ScaleByPowerOfTen(magnitude, kSignificantDigits - exponent);
    } else if (scaled >= kDigitsCeiling) {
        ++exponent;
        scaled = ScaleByPowerOfTen(magnitude, kSignificantDigits - exponent);
    }
    long double whole = std::rint(scaled);  // to nearest, ties to even
    if (whole >= kDigitsCeiling) {
        whole /= 10.0L;
        ++exponent;
    }
    // Beyond 10^27 the scaling is a chain of roundings that can leave the value a unit short of 10^17.
    whole = std::max(whole, kDigitsFloor);
    auto integer = static_cast<std::uint64_t>(whole);
    DecimalDigits form;
    form.count = kSignificantDigits;
    form.exponent = exponent;
    for (int i = kSignificantDigits - 1; i >= 0; --i) {
        form.digits[i] = static_cast<char>('0' + integer % 10);
        integer /= 10;
    }
    return form;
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

std::string PlainForm(bool negative, const DecimalDigits& form, char separator) {
    std::string text;
    if (negative) {
        text += '-';
    }
    if (form.exponent >= 1) {
        for (int i = 0; i < form.exponent; ++i) {
            text += i < form.count ? form.digits[i] : '0';
        }
    } else {
        text += '0';
    }
    const int leadingZeros = form.exponent < 0 ? -form.exponent : 0;
    const int firstFractionDigit = form.exponent > 0 ? form.exponent : 0;
    if (firstFractionDigit < form.count) {
        text += separator;
        text.append(leadingZeros, '0');
        text.append(form.digits.data() + firstFractionDigit, form.digits.data() + form.count);
    }
    return text;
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
    DecimalDigits form = EighteenDigitForm(std::fabs(value));
    if (form.exponent > kSignificantDigits) {
        RoundToDigits(form, kExponentFormDigits);
        return ExponentForm(negative, form, separator);
    }
    RoundToDigits(form, form.exponent + kDecimals);
    if (form.count == 0) {
        return "0";
    }
    return PlainForm(negative, form, separator);
}

}  // namespace calc
