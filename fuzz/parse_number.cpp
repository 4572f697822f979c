// ParseNumber on arbitrary bytes, with "," and "." as the separator and any caller's floating-point
// modes and flags: it never crashes, accepts exactly what the grammar accepts (up to the edge of the
// extended range) and, within the exact domain, gives the nearest extended value, which the
// reference reads in the reference modes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/errors.h"
#include "calc/parse_number.h"
#include "fpu_state.h"
#include "number_text.h"

namespace {

// Beyond this the accumulator or the scaling may or may not overflow, by rounding: either answer holds.
constexpr long double kRangeEdge = 1e4931L;
constexpr std::size_t kAccumulatorEdge = 4931;  // significant digits

std::string WithMarks(std::string_view text, char separator) {
    std::string replaced(text);
    for (char& c : replaced) {
        c = (c == '.' || c == ',') ? separator : c;
    }
    return replaced;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::uint8_t x87Choice = data[0];
    const std::uint8_t sseChoice = data[1] >> 1;
    const char separator = (data[1] & 1) != 0 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    fuzz::EnterReferenceMode();
    const fuzz::NumberText reading = fuzz::ReadNumberText(text);
    const long double reference = reading.wellFormed ? reading.Reference() : 0.0L;
    const bool atTheEdge = reading.wellFormed && (!(std::fabs(reference) < kRangeEdge) ||
                                                  reading.SignificantDigits() > kAccumulatorEdge);

    fuzz::EnterCallerState(x87Choice, sseChoice);
    bool accepted = false;
    long double value = 0.0L;
    std::string message;
    try {
        value = fuzz::AsLongDouble(calc::ParseNumber(text, separator));
        accepted = true;
    } catch (const calc::EConvertError& error) {
        message = error.Message();
    }
    fuzz::EnterReferenceMode();

    if (!accepted) {
        fuzz::Require(!reading.wellFormed || atTheEdge);
        fuzz::Require(message == "'" + WithMarks(text, separator) + "' is not a valid floating point value");
        return 0;
    }
    fuzz::Require(reading.wellFormed);
    if (reading.InExactDomain()) {
        fuzz::Require(fuzz::SameBits(value, reference));
    } else if (!atTheEdge) {
        fuzz::Require(fuzz::Close(value, reference) && std::signbit(value) == reading.negative);
    }
    return 0;
}
