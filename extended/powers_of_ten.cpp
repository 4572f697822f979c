#include "extended/powers_of_ten.h"

namespace extended {
namespace {

// The largest power of ten that the extended format holds exactly.
constexpr int kLargestExactPower = 27;

constexpr Extended kExactPowers[kLargestExactPower + 1] = {
    Extended::FromBits(0x3FFF, 0x8000000000000000),  // 1e0
    Extended::FromBits(0x4002, 0xA000000000000000),  // 1e1
    Extended::FromBits(0x4005, 0xC800000000000000),  // 1e2
    Extended::FromBits(0x4008, 0xFA00000000000000),  // 1e3
    Extended::FromBits(0x400C, 0x9C40000000000000),  // 1e4
    Extended::FromBits(0x400F, 0xC350000000000000),  // 1e5
    Extended::FromBits(0x4012, 0xF424000000000000),  // 1e6
    Extended::FromBits(0x4016, 0x9896800000000000),  // 1e7
    Extended::FromBits(0x4019, 0xBEBC200000000000),  // 1e8
    Extended::FromBits(0x401C, 0xEE6B280000000000),  // 1e9
    Extended::FromBits(0x4020, 0x9502F90000000000),  // 1e10
    Extended::FromBits(0x4023, 0xBA43B74000000000),  // 1e11
    Extended::FromBits(0x4026, 0xE8D4A51000000000),  // 1e12
    Extended::FromBits(0x402A, 0x9184E72A00000000),  // 1e13
    Extended::FromBits(0x402D, 0xB5E620F480000000),  // 1e14
    Extended::FromBits(0x4030, 0xE35FA931A0000000),  // 1e15
    Extended::FromBits(0x4034, 0x8E1BC9BF04000000),  // 1e16
    Extended::FromBits(0x4037, 0xB1A2BC2EC5000000),  // 1e17
    Extended::FromBits(0x403A, 0xDE0B6B3A76400000),  // 1e18
    Extended::FromBits(0x403E, 0x8AC7230489E80000),  // 1e19
    Extended::FromBits(0x4041, 0xAD78EBC5AC620000),  // 1e20
    Extended::FromBits(0x4044, 0xD8D726B7177A8000),  // 1e21
    Extended::FromBits(0x4048, 0x878678326EAC9000),  // 1e22
    Extended::FromBits(0x404B, 0xA968163F0A57B400),  // 1e23
    Extended::FromBits(0x404E, 0xD3C21BCECCEDA100),  // 1e24
    Extended::FromBits(0x4052, 0x84595161401484A0),  // 1e25
    Extended::FromBits(0x4055, 0xA56FA5B99019A5C8),  // 1e26
    Extended::FromBits(0x4058, 0xCECB8F27F4200F3A),  // 1e27
};

// No further step of the chain can change such a value.
bool IsZeroOrInfinite(Extended value) {
    return value.IsZero() || value.IsInf();
}

}  // namespace

Extended ScaleByPowerOfTen(Extended value, std::int64_t exponent) {
    if (exponent >= 0) {
        for (; exponent > kLargestExactPower && !IsZeroOrInfinite(value); exponent -= kLargestExactPower) {
            value *= kExactPowers[kLargestExactPower];
        }
        return IsZeroOrInfinite(value) ? value : value * kExactPowers[exponent];
    }
    for (; exponent < -kLargestExactPower && !IsZeroOrInfinite(value); exponent += kLargestExactPower) {
        value /= kExactPowers[kLargestExactPower];
    }
    return IsZeroOrInfinite(value) ? value : value / kExactPowers[-exponent];
}

int DecimalExponent(Extended x) {
    if (x.IsNaN() || x.IsInf() || x.IsZero()) {
        return 0;
    }
    const int estimate = x.DecimalExponentEstimate();
    return x.Abs() >= ScaleByPowerOfTen(Extended::FromInteger(1), estimate + 1) ? estimate + 1 : estimate;
}

}  // namespace extended
