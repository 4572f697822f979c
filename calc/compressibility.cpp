/*
 * Evaluates a gas's compressibility factor as a constant divided by a polynomial in T, p, rho and
 * x. Faults are not tested for here: they travel in the result's conditions until the caller looks
 * at them.
 */
#include "calc/compressibility.h"

namespace calc {
namespace {

// a0 … a13, each the extended value nearest to its decimal, with the factors of its term.
constexpr Extended a[kCompressibilityTermCount] = {
    Extended::FromInteger(106331),                   // 106331           T
    Extended::FromBits(0xC007, 0xBC0D2F1A9FBE76C9),  // -376.103         T·T
    Extended::FromBits(0x3FFD, 0xE33D29563A9F383F),  // 0.443826         T·T·T
    Extended::FromBits(0x4001, 0xD1C89F40A2877EE5),  // 6.55574          p·T
    Extended::FromBits(0xBFFB, 0x831CEAF251C193B4),  // -0.06402         p·T·T
    Extended::FromBits(0x3FF2, 0x8B6C85396551687D),  // 0.000132965      p·T·T·T
    Extended::FromBits(0xBFEA, 0xD35997C29D27A767),  // -7.8734e-7       p·p·T·T
    Extended::FromBits(0x3FF2, 0xFF4DDC09894947FB),  // 0.000243477      p·p·T
    Extended::FromBits(0x4002, 0xC4E83E425AEE6320),  // 12.3067          p·T·ρ
    Extended::FromBits(0xBFFA, 0x8E9EFF342825B8F7),  // -0.0348196       p·T·T·ρ
    Extended::FromBits(0xBFF6, 0xCA940D689E4F0B00),  // -0.0030911       T·T·T·ρ
    Extended::FromBits(0xBFFB, 0xC3D5270E61C292B7),  // -0.0956214       p·T·x
    Extended::FromBits(0x3FF3, 0x8B4F652935BF90B5),  // 0.000265713      p·T·T·x
    Extended::FromBits(0x3FEF, 0xDE4B0736EC557230),  // 2.64994e-5       T·T·T·x
};

constexpr Extended kNumerator = Extended::FromInteger(10'000'000);

}  // namespace

// T is in kelvins, p is absolute pressure in kPa, and x is the sum of the CO2 and N2 contents.
std::array<Extended, kCompressibilityTermCount> CompressibilityTerms(Extended T, Extended p, Extended rho, Extended x) {
    using extended::ProductOf;
    // Entry k must stay the term of a[k]: with all four arguments 1 the entries are the
    // coefficients themselves, which the benchmark relies on.
    return {
        ProductOf(a[0], T),
        ProductOf(a[1], T, T),
        ProductOf(a[2], T, T, T),
        ProductOf(a[3], p, T),
        ProductOf(a[4], p, T, T),
        ProductOf(a[5], p, T, T, T),
        ProductOf(a[6], p, p, T, T),
        ProductOf(a[7], p, p, T),
        ProductOf(a[8], p, T, rho),
        ProductOf(a[9], p, T, T, rho),
        ProductOf(a[10], T, T, T, rho),
        ProductOf(a[11], p, T, x),
        ProductOf(a[12], p, T, T, x),
        ProductOf(a[13], T, T, T, x),
    };
}

Extended CompressibilityFactor(Extended T, Extended p, Extended rho, Extended x) {
    // Every term has T as a factor, so at T = 0 the sum is 0 and the division marks a zero divide.
    // For T = 243.15 with p, rho and x at 0, the terms 25,854,383, -22,235,932 and 6,380,219 sum
    // to about 9,998,669, giving about 1.0001.
    return kNumerator / extended::SumOf(CompressibilityTerms(T, p, rho, x));
}

}  // namespace calc
