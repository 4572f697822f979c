#include "calc/parse_number.h"

#include <cstdint>
#include <string>

#include "calc/errors.h"
#include "extended/powers_of_ten.h"

namespace calc {
namespace {

// An exponent digit is taken only while the exponent is below this.
constexpr int kExponentDigitLimit = 500;

constexpr Extended kTen = Extended::FromInteger(10);

// Where the scan of a text ended; only kEndOfText makes the text a number.
enum class ScanEnd {
    kEndOfText,              // every character taken
    kNoMantissa,             // neither a digit nor the separator before the exponent letter or the end
    kExponentDigitLeftOver,  // an exponent digit came when the exponent had reached kExponentDigitLimit
    kCharacterLeftOver,      // a character no step takes: a second separator, a letter, an inner space
};

// What the scan took from a text: the number a × 10^(x − f), negated after "-".
struct ScannedNumber {
    bool negative = false;
    Extended accumulator;              // a: every digit, a = a × 10 + digit, each step rounded
    std::int64_t fractionDigits = 0;   // f: the digits after the separator
    std::int64_t exponent = 0;         // x: the number after the exponent letter, with its sign
    ScanEnd end = ScanEnd::kEndOfText;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text as the scan reads it: every "." and "," replaced by the separator.
std::string WithMarksReplaced(std::string_view text, char separator) {
    std::string copy(text);
    for (char& c : copy) {
        c = (c == '.' || c == ',') ? separator : c;
    }
    return copy;
}

// Takes the grammar of parse_number.h from the start of `text`, step by step.
ScannedNumber Scan(std::string_view text, char separator) {
    ScannedNumber number;
    std::size_t i = 0;
    const auto at = [&](char c) { return i < text.size() && text[i] == c; };
    const auto atDigit = [&] { return i < text.size() && IsDigit(text[i]); };
    const auto skipSpaces = [&] {
        while (at(' ')) {
            ++i;
        }
    };
    const auto takeSign = [&] {  // true after "-"
        if (!at('+') && !at('-')) {
            return false;
        }
        return text[i++] == '-';
    };
    const auto takeDigits = [&] {  // the count taken
        std::int64_t count = 0;
        for (; atDigit(); ++i, ++count) {
            number.accumulator = number.accumulator * kTen + Extended::FromInteger(text[i] - '0');
        }
        return count;
    };

    skipSpaces();
    number.negative = takeSign();
    const std::size_t mantissaStart = i;
    takeDigits();
    if (at(separator)) {
        ++i;
        number.fractionDigits = takeDigits();
    }
    if (i == mantissaStart) {
        number.end = ScanEnd::kNoMantissa;
        return number;
    }
    if (at('E') || at('e')) {
        ++i;
        const bool negativeExponent = takeSign();
        for (; atDigit() && number.exponent < kExponentDigitLimit; ++i) {
            number.exponent = number.exponent * 10 + (text[i] - '0');
        }
        if (atDigit()) {
            number.end = ScanEnd::kExponentDigitLeftOver;
            return number;
        }
        number.exponent = negativeExponent ? -number.exponent : number.exponent;
    }
    skipSpaces();
    number.end = i == text.size() ? ScanEnd::kEndOfText : ScanEnd::kCharacterLeftOver;
    return number;
}

[[noreturn]] void RaiseInvalid(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid floating point value");
}

}  // namespace

Extended ParseNumber(std::string_view text, char separator) {
    const std::string replaced = WithMarksReplaced(text, separator);
    const ScannedNumber number = Scan(replaced, separator);
    if (number.end != ScanEnd::kEndOfText) {
        RaiseInvalid(replaced);
    }
    // An infinite accumulator stays infinite through the scaling, so this one test covers every step.
    Extended value = extended::ScaleByPowerOfTen(number.accumulator, number.exponent - number.fractionDigits);
    if (value.IsInf()) {
        RaiseInvalid(replaced);
    }
    // A number read from a text is where a calculation starts: its rounding is no condition of it.
    value.conditions = {};
    return number.negative ? -value : value;
}

}  // namespace calc
