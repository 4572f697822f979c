#include "extended_operands.h"

#include <algorithm>
#include <tuple>

namespace extended::test {
namespace {

using extended_internal::kBias;
using extended_internal::kIntegerBit;
using x87::kQuietBit;
constexpr int kLargestExponent = extended_internal::kInfinityExponent - 1;

}  // namespace

// A significand with the integer bit: random, few bits, many ones, or next to a power of two.
std::uint64_t OperandSource::Significand() {
    switch (Below(4)) {
        case 0: return random_() | kIntegerBit;
        case 1: return SparseSignificand(Between(1, 64));
        case 2: return ~std::uint64_t{0} << Below(64);
        default: return Coin() ? kIntegerBit + Below(4) : ~std::uint64_t{0} - Below(4);
    }
}

// The integer bit, random bits and a last set bit: exactly `bits` significant bits.
std::uint64_t OperandSource::SparseSignificand(int bits) {
    const std::uint64_t lowest = std::uint64_t{1} << (64 - bits);
    return ((random_() | kIntegerBit) & ~(lowest - 1)) | lowest;
}

// Exponent 0 gives a subnormal (the integer bit cleared) or a zero.
Extended OperandSource::Number(int biasedExponent, std::uint64_t significand) {
    if (biasedExponent == 0) {
        significand &= ~kIntegerBit;
    }
    return Extended::FromBits(static_cast<std::uint16_t>(Sign() | biasedExponent), significand);
}

Extended OperandSource::AnyBits() {
    return Extended::FromBits(static_cast<std::uint16_t>(random_()), random_());
}

Extended OperandSource::Nan() {
    const std::uint64_t payload = Coin() ? Below(8) : random_();
    const std::uint64_t quiet = Coin() ? kQuietBit : 0;
    std::uint64_t significand = kIntegerBit | quiet | (payload & (kQuietBit - 1));
    if (significand == kIntegerBit) {
        significand |= 1;  // a signalling NaN needs a nonzero fraction
    }
    return Extended::FromBits(static_cast<std::uint16_t>(Sign() | 0x7FFF), significand);
}

// A NaN beside `nan`: the other sign, the other kind, or a payload one apart.
Extended OperandSource::Variant(Extended nan) {
    const std::uint64_t significand = nan.Significand();
    switch (Below(4)) {
        case 0: return -nan;
        case 1: return Extended::FromBits(nan.SignAndExponent(), significand ^ kQuietBit);
        case 2: return Extended::FromBits(nan.SignAndExponent() ^ 0x8000, significand ^ kQuietBit);
        default: {
            const std::uint64_t neighbour = Coin() ? significand + 1 : significand - 1;
            const bool stillNan = (neighbour & kIntegerBit) != 0 && (neighbour << 1) != 0;
            return stillNan ? Extended::FromBits(nan.SignAndExponent(), neighbour) : nan;
        }
    }
}

Extended OperandSource::Special() {
    const std::uint16_t sign = Sign();
    const auto encoded = [sign](int exponent, std::uint64_t significand) {
        return Extended::FromBits(static_cast<std::uint16_t>(sign | exponent), significand);
    };
    switch (Below(14)) {
        case 0: return encoded(0, 0);                                              // zero
        case 1: return encoded(0x7FFF, kIntegerBit);                               // infinity
        case 2: return encoded(0, 1);                                              // smallest subnormal
        case 3: return encoded(0, kIntegerBit - 1);                                // largest subnormal
        case 4: return encoded(1, kIntegerBit);                                    // smallest normal
        case 5: return encoded(kLargestExponent, ~std::uint64_t{0});               // largest number
        case 6: return encoded(kBias, kIntegerBit);                                // 1
        case 7: return Nan();
        case 8: return Extended::FromBits(0xFFFF, kIntegerBit | kQuietBit);        // the default NaN
        case 9: return encoded(Between(1, kLargestExponent), random_() >> 1);      // unnormal, pseudo-zero
        case 10: return encoded(0x7FFF, Coin() ? 0 : random_() >> 1);              // pseudo-infinity, pseudo-NaN
        case 11: return encoded(0, random_() | kIntegerBit);                       // pseudo-denormal
        case 12: return encoded(0, Below(4));                                      // tiny subnormal
        default: return encoded(Coin() ? 1 : 2, Significand());                    // bottom of the normal range
    }
}

// Operands whose exact result has its biased exponent at about `target`: below 1 it is denormalised,
// above 0x7FFE it overflows.
std::pair<Extended, Extended> OperandSource::ResultExponentNear(Operation operation, int target) {
    switch (operation) {
        case Operation::kMultiply: {
            const int ea = Between(std::max(1, target + kBias - kLargestExponent), std::min(kLargestExponent, target + kBias));
            return {Number(ea), Number(target + kBias - ea)};
        }
        case Operation::kDivide: {
            const int ea = Between(std::max(1, target - kBias), std::min(kLargestExponent, target - kBias + kLargestExponent));
            return {Number(ea), Number(ea + kBias - target)};
        }
        default: {
            // Sums: both operands there.
            const int e = std::clamp(target, 2, kLargestExponent);
            return {Number(e - Between(0, 2)), Number(e - Between(0, 2))};
        }
    }
}

// Results at a rounding tie or one unit of the first dropped bit from it.
std::pair<Extended, Extended> OperandSource::Ties(Operation operation) {
    switch (operation) {
        case Operation::kAdd:
        case Operation::kSubtract: {
            // b lands about half a unit of a's last place below it.
            const int ea = Between(66, kLargestExponent);
            return {Number(ea), Number(ea - Between(63, 66), SparseSignificand(Between(1, 3)))};
        }
        case Operation::kMultiply: {
            // A product of 64 to 66 significant bits: 65 is a tie.
            const int bits = Between(2, 63);
            const int ea = Between(0x2000, 0x5FFE);
            return {Number(ea, SparseSignificand(bits)), Number(kBias + 0x3000 - ea, SparseSignificand(Between(65, 66) - bits))};
        }
        case Operation::kDivide:
            // A quotient by a power of two is exact; in the subnormal range it is rounded.
            return {Number(Between(1, 80), Significand()), Number(kBias + Between(0, 70), kIntegerBit)};
    }
    return {};
}

// Results just below the smallest normal number, where it matters that tininess is judged after rounding.
std::pair<Extended, Extended> OperandSource::Tininess(Operation operation) {
    if (operation == Operation::kDivide) {
        // A quotient of significands just below 2, scaled to just below 2^-16382.
        const int ea = Between(1, kBias - 1);
        return {Number(ea, ~std::uint64_t{0} - Below(1u << 20)), Number(ea + kBias + Between(-1, 1), kIntegerBit + Below(1u << 20))};
    }
    // (2^64 − c)(2^63 + c/2) = 2^127 − c²/2: all ones at 64 bits, then a round bit.
    const std::uint64_t c = 2 * Below(std::uint64_t{1} << 31);
    const int ea = Between(0x1000, 0x2FFF);
    const std::uint64_t a = c == 0 ? ~std::uint64_t{0} : 0 - c;
    const std::uint64_t b = (kIntegerBit + c / 2 + Below(3) - 1) | kIntegerBit;
    return {Number(ea, a), Number(kBias - ea + Between(-1, 1), b)};
}

std::pair<Extended, Extended> OperandSource::ArithmeticPair(Operation operation) {
    Extended a, b;
    switch (drawn_++ % 9) {
        case 0: a = AnyBits(); b = AnyBits(); break;
        case 1: a = Finite(); b = Finite(); break;
        case 2: a = Special(); b = Coin() ? Special() : Finite(); break;
        case 3: a = Nan(); b = Variant(a); break;
        case 4: {
            const int ea = Between(0, kLargestExponent);
            a = Number(ea);
            b = Number(std::clamp(ea + Between(-70, 70), 0, kLargestExponent));
            break;
        }
        case 5: std::tie(a, b) = ResultExponentNear(operation, Between(-70, 2)); break;
        case 6: std::tie(a, b) = ResultExponentNear(operation, Between(0x7FFC, 0x7FFF)); break;
        case 7: std::tie(a, b) = Ties(operation); break;
        default:
            std::tie(a, b) = operation == Operation::kMultiply || operation == Operation::kDivide ? Tininess(operation) : Ties(operation);
            break;
    }
    if (Coin() && operation != Operation::kDivide) {
        std::swap(a, b);  // a targeted quotient needs its order; the rest take either
    }
    return {a, b};
}

std::pair<Extended, Extended> OperandSource::ComparisonPair() {
    Extended a, b;
    switch (drawn_++ % 7) {
        case 0: a = AnyBits(); b = AnyBits(); break;
        case 1: a = Finite(); b = Finite(); break;
        case 2: a = Coin() ? Finite() : Special(); b = a; break;
        case 3: {
            // Neighbours: one unit apart, the other sign, or a subnormal and a zero.
            a = Finite();
            const std::uint64_t significand = a.Significand();
            switch (Below(3)) {
                case 0: b = Extended::FromBits(a.SignAndExponent(), Coin() ? significand + 1 : significand - 1); break;
                case 1: b = -a; break;
                default: b = Number(0, Below(2)); break;
            }
            break;
        }
        case 4: a = Special(); b = Coin() ? Special() : Finite(); break;
        case 5: {
            // A pseudo-denormal and its normal twin, or a neighbour of it.
            const std::uint64_t significand = random_() | kIntegerBit;
            const std::uint16_t sign = Sign();
            a = Extended::FromBits(sign, significand);
            b = Extended::FromBits(static_cast<std::uint16_t>(sign | 1), (significand - Below(2)) | kIntegerBit);
            break;
        }
        default: a = Nan(); b = Variant(a); break;
    }
    if (Coin()) {
        std::swap(a, b);
    }
    return {a, b};
}

// Most chains keep every intermediate result normal; the others leave the normal numbers somewhere
// along the chain: an operand that is not normal, a result that overflows, underflows or cancels to
// zero, terms too far apart to add quickly.
std::vector<Extended> OperandSource::Chain(Operation operation, std::size_t length) {
    const bool product = operation == Operation::kMultiply;
    std::vector<Extended> operands(length);
    const std::size_t kind = drawn_++ % 6;
    // Near either end of the range, where products and sums leave it, or in the middle.
    const bool nearEnd = kind == 1 || (kind == 2 && Coin());
    const int start = nearEnd ? (Coin() ? Between(1, 70) : Between(kLargestExponent - 70, kLargestExponent))
                              : Between(0x1000, 0x6FFF);
    const int spread = kind == 1 ? 70 : kind == 4 ? 72 : 3;
    for (std::size_t k = 0; k < length; ++k) {
        // Factors after the first are near 1, terms near the first term.
        const int exponent = k == 0     ? start
                             : product ? kBias + Between(-spread, spread)
                                       : std::clamp(start - Between(0, spread), 1, kLargestExponent);
        operands[k] = Number(exponent, kind == 4 && product ? SparseSignificand(Between(1, 12)) : Significand());
    }
    const std::size_t at = Below(length);
    switch (kind) {
        case 2: operands[at] = Special(); break;
        case 3:
            if (product) {
                operands[at] = Finite();
            } else if (at > 0) {
                // The negated sum so far: an exact cancellation to zero.
                Extended sum = operands[0];
                for (std::size_t k = 1; k < at; ++k) {
                    sum += operands[k];
                }
                operands[at] = -Extended::FromBits(sum.SignAndExponent(), sum.Significand());
            }
            break;
        case 5: operands[at] = AnyBits(); break;
        default: break;
    }
    return operands;
}

Extended OperandSource::RoundingOperand() {
    switch (drawn_++ % 6) {
        case 0: return AnyBits();
        case 1: return Number(Between(kBias - 16, kBias + 64));
        case 2: {
            // Next to ±2^63.
            const std::uint64_t significand = Coin() ? kIntegerBit + Below(4) : ~std::uint64_t{0} - Below(4);
            return Number(Between(kBias + 61, kBias + 64), significand);
        }
        case 3: {
            // n + 1/2 exactly, or a unit of the last place either side of it.
            const int exponent = Between(kBias, kBias + 62);
            const int half = 62 - (exponent - kBias);  // the bit worth 1/2
            const std::uint64_t integerPart = (random_() | kIntegerBit) & ~((std::uint64_t{2} << half) - 1);
            return Number(exponent, integerPart + (std::uint64_t{1} << half) + Below(3) - 1);
        }
        case 4: return Special();
        default: return Finite();
    }
}

std::int64_t OperandSource::Integer() {
    switch (Below(16)) {
        case 0: return INT64_MIN + static_cast<std::int64_t>(Below(2));
        case 1: return INT64_MAX - static_cast<std::int64_t>(Below(2));
        default: {
            const auto magnitude = static_cast<std::int64_t>(random_() >> Between(1, 63));
            return Coin() ? -magnitude : magnitude;
        }
    }
}

}  // namespace extended::test
