#include "calc/parse_number.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/decimal_separator.h"
#include "calc/errors.h"
#include "calc/exact_scaling.h"
#include "calc/fpu.h"
#include "calc/powers_of_ten.h"

namespace calc {
namespace {

// An exponent digit is taken only while the exponent is below this.
constexpr int kExponentDigitLimit = 500;

// Runs the conversion's arithmetic under the calculation's control word and leaves the caller's
// control word and condition flags exactly as they were, whatever the conversion raised.
class ConversionFpuScope {
public:
    ConversionFpuScope()
        : callerControlWord_(fpu::ControlWord()), callerFlags_(fpu::StatusWord() & fpu::kAllExceptions) {
        if (callerControlWord_ != fpu::kCalculationControlWord) {
            fpu::LoadControlWord(fpu::kCalculationControlWord);
        }
    }

    ~ConversionFpuScope() {
        const std::uint16_t flags = fpu::StatusWord() & fpu::kAllExceptions;
        if (flags != callerFlags_) {
            if (callerFlags_ == 0) {
                fpu::ClearExceptions();
            } else {
                std::feclearexcept(flags & ~callerFlags_);
            }
        }
        if (callerControlWord_ != fpu::kCalculationControlWord) {
            fpu::LoadControlWord(callerControlWord_);
        }
    }

    ConversionFpuScope(const ConversionFpuScope&) = delete;
    ConversionFpuScope& operator=(const ConversionFpuScope&) = delete;

private:
    std::uint16_t callerControlWord_;
    std::uint16_t callerFlags_;
};

// The text as the conversion reads it: every "." and "," stands for the separator.
class SeparatorNormalisedText {
public:
    SeparatorNormalisedText(std::string_view text, char separator) : text_(text), separator_(separator) {}

    std::size_t size() const { return text_.size(); }

    char operator[](std::size_t i) const {
        const char c = text_[i];
        return (c == '.' || c == ',') ? separator_ : c;
    }

    std::string Copy() const {
        std::string copy(text_.size(), '\0');
        for (std::size_t i = 0; i < text_.size(); ++i) {
            copy[i] = (*this)[i];
        }
        return copy;
    }

private:
    std::string_view text_;
    char separator_;
};

[[noreturn]] void RaiseInvalid(const SeparatorNormalisedText& text) {
    throw EConvertError("'" + text.Copy() + "' is not a valid floating point value");
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c) {
    return c - '0';
}

// Scans the number of a normalised text; the value is `negative` ? -(a × 10^scale) : a × 10^scale.
struct ScannedNumber {
    bool valid = false;
    bool negative = false;
    long double accumulator = 0.0L;
    std::int64_t scale = 0;  // x − f
};

ScannedNumber Scan(const SeparatorNormalisedText& text, char separator) {
    ScannedNumber number;
    const std::size_t end = text.size();
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < end && text[i] == ' ') {
            ++i;
        }
    };
    const auto takeDigits = [&] {
        std::int64_t count = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++count) {
            number.accumulator = number.accumulator * 10.0L;
            number.accumulator = number.accumulator + static_cast<long double>(DigitValue(text[i]));
        }
        return count;
    };

    skipSpaces();
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    takeDigits();
    std::int64_t fractionDigits = 0;
    if (i < end && text[i] == separator) {
        ++i;
        fractionDigits = takeDigits();
    }
    if (i == mantissaStart) {
        return number;
    }
    std::int64_t exponent = 0;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        for (; i < end && IsDigit(text[i]) && exponent < kExponentDigitLimit; ++i) {
            exponent = exponent * 10 + DigitValue(text[i]);
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    skipSpaces();
    number.valid = i == end;
    number.scale = exponent - fractionDigits;
    return number;
}


// A separator that cannot be mistaken for another part of a number: then every "." "," and the
// separator itself is the decimal mark and the text can be read as it stands.
bool IsPlainSeparator(char separator) {
    return !IsDigit(separator) && separator != ' ' && separator != '+' && separator != '-' && separator != 'E' &&
           separator != 'e';
}

// Converts a valid text within the common case; false for anything else, which the general
// conversion then decides, invalid texts included.
bool TryCommonCase(std::string_view text, char separator, long double& value) {
    constexpr std::ptrdiff_t kExactDigits = 19;  // any 19 digits stay below 2^64
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const mantissa = p;
    std::uint64_t a = 0;
    for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p) - 48u) <= 9; ++p) {
        a = a * 10 + digit;
    }
    std::ptrdiff_t digitCount = p - mantissa;
    int fractionDigits = 0;
    if (p != end && (*p == '.' || *p == ',' || *p == separator)) {
        const char* const fraction = ++p;
        for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p) - 48u) <= 9; ++p) {
            a = a * 10 + digit;
        }
        fractionDigits = static_cast<int>(std::min<std::ptrdiff_t>(p - fraction, kExactDigits + 1));
        digitCount += p - fraction;
    }
    if (p == mantissa || digitCount > kExactDigits) {
        return false;
    }
    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        for (; p != end && IsDigit(*p) && exponent < kExponentDigitLimit; ++p) {
            exponent = exponent * 10 + DigitValue(*p);
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    while (p != end && *p == ' ') {
        ++p;
    }
    const int scale = exponent - fractionDigits;
    if (p != end || scale < -exact_scaling_detail::kLargestExactPower || scale > exact_scaling_detail::kLargestExactPower) {
        return false;
    }
    value = ExactlyRounded(negative, a, scale);
    return true;
}

// Every other text, valid or not, on the floating-point unit.
[[gnu::noinline]] long double ConvertGenerally(std::string_view text, char separator) {
    const SeparatorNormalisedText normalised(text, separator);
    long double value;
    {
        ConversionFpuScope fpuScope;
        const ScannedNumber number = Scan(normalised, separator);
        if (!number.valid) {
            RaiseInvalid(normalised);
        }
        // An infinite accumulator stays infinite through the scaling, so this one test covers every step.
        value = fpu::Settled(ScaleByPowerOfTen(number.accumulator, number.scale));
        if (std::isinf(value)) {
            RaiseInvalid(normalised);
        }
        if (number.negative) {
            value = -value;
        }
    }
    return value;
}

}  // namespace

long double ParseNumber(std::string_view text) {
    const char separator = LocaleDecimalSeparator();
    if (long double value; IsPlainSeparator(separator) && TryCommonCase(text, separator, value)) {
        return value;
    }
    return ConvertGenerally(text, separator);
}

}  // namespace calc
