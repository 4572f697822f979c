#include "calc/format_result.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "extended/decimal_digits.h"
#include "extended/powers_of_ten.h"

namespace calc {
namespace {

constexpr int kSignificantDigits = 18;
constexpr int kDecimals = 4;
constexpr int kExponentFormDigits = 15;
constexpr std::int64_t kDigitsCeiling = 1'000'000'000'000'000'000;  // 10^kSignificantDigits
constexpr std::int64_t kDigitsFloor = kDigitsCeiling / 10;

// |v| = 0.d1 d2 … dn × 10^exponent; digits holds d1 … dn as ASCII.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The normal, finite `magnitude` rounded to 18 significant digits: s = magnitude × 10^(18 − E)
// rounded to a whole number, to nearest with ties to even, 10^17 <= s < 10^18.
DecimalDigits EighteenDigitForm(Extended magnitude) {
    int exponent = magnitude.DecimalExponentEstimate() + 1;  // 10^(E-1) <= magnitude < 10^E, or one less
    Extended scaled = extended::ScaleByPowerOfTen(magnitude, kSignificantDigits - exponent);
    // E is settled on the scaled value itself: where the product rounds across a power of ten,
    // either neighbouring E gives the same 18 digits.
    if (scaled < Extended::FromInteger(kDigitsFloor)) {
        --exponent;
        scaled = extended::ScaleByPowerOfTen(magnitude, kSignificantDigits - exponent);
    } else if (scaled >= Extended::FromInteger(kDigitsCeiling)) {
        ++exponent;
        scaled = extended::ScaleByPowerOfTen(magnitude, kSignificantDigits - exponent);
    }
    std::int64_t whole = scaled.RoundToInteger().value;  // the calculation's rounding: to nearest, ties to even
    if (whole >= kDigitsCeiling) {
        whole /= 10;
        ++exponent;
    }
    // Beyond 10^27 the scaling is a chain of roundings that can leave the value a unit short of 10^17.
    return {std::to_string(std::max(whole, kDigitsFloor)), exponent};
}

// Keeps the first `keep` digits, rounding half away from zero on the next digit alone, then drops
// trailing zeros. A carry out of the first digit leaves the single digit 1 one decade higher.
void RoundToDigits(DecimalDigits& form, int keep) {
    if (keep < 0) {
        form.digits.clear();
        return;
    }
    if (keep < static_cast<int>(form.digits.size())) {
        const bool roundUp = form.digits[keep] >= '5';
        form.digits.resize(keep);
        if (roundUp && extended::AddOneInLastPlace(form.digits)) {
            ++form.exponent;
        }
    }
    while (!form.digits.empty() && form.digits.back() == '0') {
        form.digits.pop_back();
    }
}

// "-"; the integer part, the first E digits padded with "0", or "0" when E <= 0; the separator and the
// fraction, the remaining digits after -E zeros, when there is a fraction digit.
std::string PlainForm(bool negative, const DecimalDigits& form, char separator) {
    const auto size = static_cast<int>(form.digits.size());
    std::string text = negative ? "-" : "";
    if (form.exponent >= 1) {
        text += form.digits.substr(0, std::min(form.exponent, size));
        text.append(std::max(form.exponent - size, 0), '0');
    } else {
        text += '0';
    }
    if (size > form.exponent) {
        text += separator;
        text.append(std::max(-form.exponent, 0), '0');
        text += form.digits.substr(std::max(form.exponent, 0));
    }
    return text;
}

// "-"; d1; the separator and the further digits, if any; "E" and E − 1.
std::string ExponentForm(bool negative, const DecimalDigits& form, char separator) {
    std::string text = negative ? "-" : "";
    text += form.digits[0];
    if (form.digits.size() > 1) {
        text += separator;
        text += form.digits.substr(1);
    }
    return text + "E" + std::to_string(form.exponent - 1);
}

}  // namespace

std::string FormatResult(Extended value, char separator) {
    if (value.IsZero() || value.IsSubnormal()) {
        return "0";
    }
    if (value.IsInf()) {
        return "INF";
    }
    if (value.IsNaN()) {
        return "NAN";
    }
    const bool negative = value.SignBit();
    DecimalDigits form = EighteenDigitForm(value.Abs());
    if (form.exponent > kSignificantDigits) {
        RoundToDigits(form, kExponentFormDigits);
        return ExponentForm(negative, form, separator);
    }
    // The digits before the fifth decimal place; from E = 15 on, fewer than four decimals remain.
    RoundToDigits(form, form.exponent + kDecimals);
    if (form.digits.empty()) {
        return "0";
    }
    return PlainForm(negative, form, separator);
}

int LastWrittenPlace(Extended value) {
    if (value.IsZero() || value.IsSubnormal() || value.IsInf() || value.IsNaN()) {
        return -kDecimals;
    }
    DecimalDigits form = EighteenDigitForm(value.Abs());
    if (form.exponent > kSignificantDigits) {
        RoundToDigits(form, kExponentFormDigits);  // a carry moves the last digit a decade up
        return form.exponent - kExponentFormDigits;
    }
    // The plain form rounds only below 10^14, where every decade keeps four decimals.
    return std::max(form.exponent - kSignificantDigits, -kDecimals);
}

}  // namespace calc
