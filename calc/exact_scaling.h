#pragma once

#include <emmintrin.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// The conversion of the usual number texts: a decimal integer below 2^64 scaled by an exact power of
// ten, rounded once. Kept inline: it runs for nearly every field text the calculation reads.
namespace calc {
namespace exact_scaling_detail {

// Up to 10^27 a power of ten is exact in the extended format, so a × 10^scale is one rounding.
inline constexpr int kLargestExactPower = 27;

__extension__ typedef unsigned __int128 Uint128;

// The extended value with the given sign, 64-bit significand (integer bit set) and unbiased exponent.
inline long double Extended(bool negative, std::uint64_t significand, int exponent) {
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

inline int BitLength(Uint128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// The non-zero x × 2^bit0Exponent rounded to 64 bits, to nearest with ties to even; `below` says that
// the exact value has a remainder under bit 0, which may only be so when x has more than 64 bits.
[[gnu::noinline]] inline long double Rounded(bool negative, Uint128 x, bool below, int bit0Exponent) {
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

inline constexpr std::array<Reciprocal, kLargestExactPower + 1> kReciprocals = MakeReciprocals();

inline Uint128 Product(std::uint64_t a, std::uint64_t b) {
    return static_cast<Uint128>(a) * b;
}

// a' / 5^k × 2^(−k − l) rounded to nearest from the exact quotient and remainder, a' having its
// leading bit at 63: with 2^j <= 5^k < 2^(j + 1), q = a' × 2^(j + 2) / 5^k lies between 2^64 and 2^66.
[[gnu::noinline]] inline long double RoundedQuotient(bool negative, std::uint64_t normalised, const Reciprocal& r, int l, int k) {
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

}  // namespace exact_scaling_detail

// a × 10^scale for a below 2^64 and |scale| <= 27, rounded once to the nearest extended value, ties
// to even, with the given sign. Both operands of that one rounding are exact in the extended format,
// so this is bit for bit the x87 multiplication or division by the power of ten; it is made on the
// exact binary value in integer arithmetic, and so raises and clears no floating-point flag.
// Example: ExactlyRounded(false, 6833, -4) is the extended value nearest to 0.6833.
inline long double ExactlyRounded(bool negative, std::uint64_t a, int scale) {
    using namespace exact_scaling_detail;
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

}  // namespace calc
