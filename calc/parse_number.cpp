#include "calc/parse_number.h"

#include <cfenv>
#include <cmath>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include <emmintrin.h>

#include "calc/decimal_separator.h"
#include "calc/errors.h"
#include "calc/fpu.h"
#include "calc/powers_of_ten.h"

namespace calc {
namespace {

// An exponent digit is taken only while the exponent is below this.
constexpr int kExponentDigitLimit = 500;

// Up to 10^27 a power of ten is exact in the extended format, so a × 10^(x − f) is one rounding.
constexpr int kLargestExactPower = 27;

__extension__ typedef unsigned __int128 Uint128;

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


// The common case, a below 2^64 and |x − f| <= 27, converted in integer arithmetic: the one rounding
// of a × 10^(x − f) is made on the exact binary value, so the result has the same bits as the
// floating-point unit's, whose condition flags are slow to raise and to clear, and are not touched.

// The extended value with the given sign, 64-bit significand (integer bit set) and unbiased exponent.
long double Extended(bool negative, std::uint64_t significand, int exponent) {
    // Written with one 16-byte store, so that the 10-byte load of the value is forwarded from it
    // instead of waiting for two smaller stores to reach the cache.
    const auto signAndExponent = static_cast<std::uint64_t>((negative ? 0x8000 : 0) | (exponent + 16383));
    alignas(16) unsigned char bytes[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes),
                    _mm_set_epi64x(static_cast<long long>(signAndExponent), static_cast<long long>(significand)));
    long double value;
    static_assert(sizeof value == sizeof bytes);
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

int BitLength(Uint128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// The non-zero x × 2^bit0Exponent rounded to 64 bits, to nearest with ties to even; `below` says that
// the exact value has a remainder under bit 0, which may only be so when x has more than 64 bits.
[[gnu::noinline]] long double Rounded(bool negative, Uint128 x, bool below, int bit0Exponent) {
    const int length = BitLength(x);
    int exponent = bit0Exponent + length - 1;
    if (length <= 64) {
        return Extended(negative, static_cast<std::uint64_t>(x) << (64 - length), exponent);
    }
    const int dropped = length - 64;
    auto significand = static_cast<std::uint64_t>(x >> dropped);
    const bool half = ((x >> (dropped - 1)) & 1) != 0;
    const bool rest = below || (x & ((Uint128{1} << (dropped - 1)) - 1)) != 0;
    if (half && (rest || (significand & 1) != 0) && ++significand == 0) {
        significand = std::uint64_t{1} << 63;
        ++exponent;
    }
    return Extended(negative, significand, exponent);
}

// 5^k with the reciprocal floor(2^(128 + j) / 5^k), j being the position of the leading bit of 5^k:
// two multiplications give a quotient by 5^k that is at most one short.
struct Reciprocal {
    std::uint64_t divisor = 1;
    int shift = 0;
    Uint128 multiplier = 0;
};

constexpr std::array<Reciprocal, kLargestExactPower + 1> MakeReciprocals() {
    std::array<Reciprocal, kLargestExactPower + 1> table{};
    std::uint64_t power = 1;
    for (int k = 1; k <= kLargestExactPower; ++k) {
        power *= 5;  // 5^27 < 2^63
        Reciprocal& r = table[k];
        r.divisor = power;
        r.shift = 63 - std::countl_zero(power);
        std::uint64_t remainder = 0;  // long division, one bit at a time; stays below 5^k
        for (int bit = 128 + r.shift; bit >= 0; --bit) {
            remainder = remainder * 2 + (bit == 128 + r.shift ? 1 : 0);
            r.multiplier = r.multiplier * 2;
            if (remainder >= power) {
                remainder -= power;
                r.multiplier = r.multiplier + 1;
            }
        }
    }
    return table;
}

constexpr std::array<Reciprocal, kLargestExactPower + 1> kReciprocals = MakeReciprocals();

Uint128 Product(std::uint64_t a, std::uint64_t b) {
    return static_cast<Uint128>(a) * b;
}

// a' / 5^k × 2^(−k − l) rounded to nearest from the exact quotient and remainder, a' having its
// leading bit at 63: with 2^j <= 5^k < 2^(j + 1), q = a' × 2^(j + 2) / 5^k lies between 2^64 and 2^66.
[[gnu::noinline]] long double RoundedQuotient(bool negative, std::uint64_t normalised, const Reciprocal& r, int l, int k) {
    const Uint128 estimate = (Product(normalised, static_cast<std::uint64_t>(r.multiplier >> 64)) +
                              (Product(normalised, static_cast<std::uint64_t>(r.multiplier)) >> 64)) >>
                             62;
    Uint128 quotient = estimate;
    std::uint64_t remainder = static_cast<std::uint64_t>(
        (static_cast<Uint128>(normalised) << (r.shift + 2)) - estimate * r.divisor);  // below 2 × 5^k
    if (remainder >= r.divisor) {
        ++quotient;
        remainder -= r.divisor;
    }
    const auto high = static_cast<std::uint64_t>(quotient >> 64);  // 1, 2 or 3
    const auto low = static_cast<std::uint64_t>(quotient);
    const int dropped = high >= 2 ? 2 : 1;
    std::uint64_t significand = (high << (64 - dropped)) | (low >> dropped);
    const bool half = ((low >> (dropped - 1)) & 1) != 0;
    const bool rest = remainder != 0 || (dropped == 2 && (low & 1) != 0);
    int exponent = 63 + dropped - r.shift - 2 - l - k;
    if (half && (rest || (significand & 1) != 0) && ++significand == 0) {
        significand = std::uint64_t{1} << 63;
        ++exponent;
    }
    return Extended(negative, significand, exponent);
}

// a × 10^scale, |scale| <= 27, correctly rounded.
long double ExactlyRounded(bool negative, std::uint64_t a, int scale) {
    if (a == 0) {
        return Extended(negative, 0, -16383);
    }
    if (scale >= 0) {
        // a × 5^k × 2^k, the product exact in 128 bits.
        if (std::uint64_t product = 0; !__builtin_mul_overflow(a, kReciprocals[scale].divisor, &product)) {
            const int l = std::countl_zero(product);
            return Extended(negative, product << l, 63 - l + scale);
        }
        return Rounded(negative, Product(a, kReciprocals[scale].divisor), false, scale);
    }
    // a / 10^k = (a' × 2^(j + 2) / 5^k) × 2^(−j − 2 − l − k), a' = a × 2^l with its leading bit at 63;
    // with 2^j <= 5^k < 2^(j + 1) the quotient q lies between 2^64 and 2^66.
    const int k = -scale;
    const Reciprocal& r = kReciprocals[k];
    const int l = std::countl_zero(a);
    const std::uint64_t normalised = a << l;
    // t = floor(a' × M / 2^64) lies at most two units below the exact a' × 2^(j + 66) / 5^k, whose
    // bits from 62 up are q. Unless those two units straddle the half of the significand's last unit
    // or its end, t alone decides the rounding; otherwise the exact remainder does.
    const Uint128 t = Product(normalised, static_cast<std::uint64_t>(r.multiplier >> 64)) +
                      (Product(normalised, static_cast<std::uint64_t>(r.multiplier)) >> 64);
    const int dropped = (t >> 127) != 0 ? 2 : 1;  // bits of q below the significand
    const Uint128 unit = Uint128{1} << (62 + dropped);
    const Uint128 position = t & (unit - 1);
    const Uint128 half = unit >> 1;
    int exponent = 63 + dropped - r.shift - 2 - l - k;
    auto significand = static_cast<std::uint64_t>(t >> (62 + dropped));
    if (position + 2 <= half) {
        return Extended(negative, significand, exponent);
    }
    if (position > half && position + 2 <= unit) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
        return Extended(negative, significand, exponent);
    }
    return RoundedQuotient(negative, normalised, r, l, k);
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
    if (p != end || scale < -kLargestExactPower || scale > kLargestExactPower) {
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
