// FormatResult on arbitrary 80-bit patterns: it never crashes, writes "0", "INF", "NAN", the plain
// pattern "#0.####" or the exponent form, the text shows the value, and ParseNumber reads the text
// back as the value it shows (strtold of the text is the reference).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "calc/errors.h"
#include "calc/format_result.h"
#include "calc/parse_number.h"
#include "fpu_state.h"
#include "number_text.h"

namespace {

enum class Form { Word, Plain, Exponent, Invalid };

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The form of a text written with `separator`, by the patterns alone.
Form FormOf(std::string_view text, char separator) {
    if (text == "0" || text == "INF" || text == "NAN") {
        return Form::Word;
    }
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') {
        rest.remove_prefix(1);
    }
    if (const std::size_t e = rest.find('E'); e != std::string_view::npos) {
        // d[Dddd…]E<digits>: one non-zero leading digit, at most 15 digits, no trailing zero.
        const std::string_view mantissa = rest.substr(0, e);
        const std::string_view exponent = rest.substr(e + 1);
        if (!AllDigits(exponent) || mantissa.empty() || mantissa[0] < '1' || mantissa[0] > '9') {
            return Form::Invalid;
        }
        if (mantissa.size() == 1) {
            return Form::Exponent;
        }
        const std::string_view decimals = mantissa.substr(2);
        const bool ok = mantissa[1] == separator && AllDigits(decimals) && decimals.size() <= 14 && decimals.back() != '0';
        return ok ? Form::Exponent : Form::Invalid;
    }
    // #0.####: integer digits without a leading zero unless alone, 1 to 4 decimals, no trailing zero.
    const std::size_t mark = rest.find(separator);
    const std::string_view integer = rest.substr(0, mark);
    if (!AllDigits(integer) || (integer.size() > 1 && integer[0] == '0')) {
        return Form::Invalid;
    }
    if (mark == std::string_view::npos) {
        return rest == "0" ? Form::Invalid : Form::Plain;  // zero is written "0", never "-0"
    }
    const std::string_view decimals = rest.substr(mark + 1);
    const bool ok = AllDigits(decimals) && decimals.size() <= 4 && decimals.back() != '0';
    return ok ? Form::Plain : Form::Invalid;
}

// An encoding that arithmetic produces: zero, subnormal, normal, infinity or NaN.
bool IsCanonical(const std::uint8_t* bits) {
    const unsigned exponentField = (bits[8] | (bits[9] << 8)) & 0x7FFF;
    const bool integerBit = (bits[7] & 0x80) != 0;
    return exponentField == 0 ? !integerBit : integerBit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11) {
        return 0;
    }
    long double value = 0.0L;
    std::memcpy(&value, data, 10);
    const char separator = (data[10] & 1) != 0 ? ',' : '.';
    fuzz::EnterReferenceMode();

    const std::string text = calc::FormatResult(fuzz::AsExtended(value), separator);
    const Form form = FormOf(text, separator);
    fuzz::Require(form != Form::Invalid);
    if (IsCanonical(data)) {
        if (std::isnan(value)) {
            fuzz::Require(text == "NAN");
        } else if (std::isinf(value)) {
            fuzz::Require(text == "INF");
        }
    }
    if (form == Form::Word) {
        return 0;
    }

    std::string dotted = text;
    for (char& c : dotted) {
        c = c == separator ? '.' : c;
    }
    const long double shown = std::strtold(dotted.c_str(), nullptr);
    long double readBack = 0.0L;
    try {
        readBack = fuzz::AsLongDouble(calc::ParseNumber(text, separator));
    } catch (const calc::EConvertError&) {
        fuzz::Fail();
    }
    const fuzz::NumberText reading = fuzz::ReadNumberText(dotted);
    fuzz::Require(reading.wellFormed);
    if (reading.InExactDomain()) {
        fuzz::Require(fuzz::SameBits(readBack, shown));
    } else {
        fuzz::Require(fuzz::Close(readBack, shown));
    }

    // The text shows the value: four decimals, or fifteen significant digits in the exponent form.
    if (IsCanonical(data)) {
        const long double error = std::fabs(shown - value);
        if (form == Form::Plain) {
            fuzz::Require(error <= 0.5e-4L + std::fabs(value) * 1e-17L);
        } else {
            fuzz::Require(error <= std::fabs(value) * 0.51e-14L);
        }
    }
    return 0;
}
