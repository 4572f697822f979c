#pragma once

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

// An independent reading of the number grammar of calc/parse_number.h, for checking the conversion:
//   spaces* [+|-] digits* [mark digits*] [(E|e) [+|-] exponent-digits] spaces*
// with "." and "," as marks, at least one digit or mark before the exponent letter, exponent digits
// taken while the exponent is below 500.
namespace fuzz {

struct NumberText {
    bool wellFormed = false;
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    long exponent = 0;  // signed

    // Digits from the first non-zero one to the last one written, trailing zeros included.
    std::size_t SignificantDigits() const {
        const std::string all = integerDigits + fractionDigits;
        const std::size_t first = all.find_first_not_of('0');
        return first == std::string::npos ? 0 : all.size() - first;
    }

    // x − f: the decimal exponent of the digits read as one integer.
    long Scale() const { return exponent - static_cast<long>(fractionDigits.size()); }

    // Where the conversion promises the nearest extended value: the digits' integer stays below
    // 2^64 (19 digits do) and one power of ten of at most 10^27 scales it.
    bool InExactDomain() const { return SignificantDigits() <= 19 && std::labs(Scale()) <= 27; }

    // The same number as strtold reads it in the C locale.
    long double Reference() const {
        const std::string text = std::string(negative ? "-" : "") + (integerDigits.empty() ? "0" : integerDigits) +
                                 "." + fractionDigits + "e" + std::to_string(exponent);
        return std::strtold(text.c_str(), nullptr);
    }
};

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline NumberText ReadNumberText(std::string_view text) {
    NumberText number;
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto skipSpaces = [&] {
        while (i < n && text[i] == ' ') {
            ++i;
        }
    };
    skipSpaces();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i++] == '-';
    }
    while (i < n && IsDigit(text[i])) {
        number.integerDigits += text[i++];
    }
    bool mark = false;
    if (i < n && (text[i] == '.' || text[i] == ',')) {
        mark = true;
        ++i;
        while (i < n && IsDigit(text[i])) {
            number.fractionDigits += text[i++];
        }
    }
    if (number.integerDigits.empty() && number.fractionDigits.empty() && !mark) {
        return number;
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i++] == '-';
        }
        while (i < n && IsDigit(text[i]) && number.exponent < 500) {
            number.exponent = number.exponent * 10 + (text[i++] - '0');
        }
        if (negativeExponent) {
            number.exponent = -number.exponent;
        }
    }
    skipSpaces();
    number.wellFormed = i == n;
    return number;
}

// The 80 bits of an extended value, compared as they are stored.
inline bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// A loose bound for conversions outside the exact domain, where the rounded steps add up.
inline bool Close(long double value, long double reference) {
    if (std::fabs(reference) < 1e-4900L) {
        return std::fabs(value) < 1e-4900L;
    }
    return std::fabs(value - reference) <= std::fabs(reference) * 1e-12L;
}

}  // namespace fuzz
