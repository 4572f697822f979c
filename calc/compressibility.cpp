#include "calc/compressibility.h"

namespace calc {
namespace {

// a0 … a13, each the extended value nearest to its decimal, with the factors of its term.
constexpr long double a[kCompressibilityTermCount] = {
    106331.0L,      // T
    -376.103L,      // T·T
    0.443826L,      // T·T·T
    6.55574L,       // p·T
    -0.06402L,      // p·T·T
    0.000132965L,   // p·T·T·T
    -7.8734e-7L,    // p·p·T·T
    0.000243477L,   // p·p·T
    12.3067L,       // p·T·ρ
    -0.0348196L,    // p·T·T·ρ
    -0.0030911L,    // T·T·T·ρ
    -0.0956214L,    // p·T·x
    0.000265713L,   // p·T·T·x
    2.64994e-5L,    // T·T·T·x
};

constexpr long double kNumerator = 1e7L;  // exact

}  // namespace

std::array<long double, kCompressibilityTermCount> CompressibilityTerms(long double T, long double p,
                                                                       long double rho, long double x) {
    // C++ multiplies from left to right: a[6] * p * p * T * T is (((a6 × p) × p) × T) × T.
    return {
        a[0] * T,
        a[1] * T * T,
        a[2] * T * T * T,
        a[3] * p * T,
        a[4] * p * T * T,
        a[5] * p * T * T * T,
        a[6] * p * p * T * T,
        a[7] * p * p * T,
        a[8] * p * T * rho,
        a[9] * p * T * T * rho,
        a[10] * T * T * T * rho,
        a[11] * p * T * x,
        a[12] * p * T * T * x,
        a[13] * T * T * T * x,
    };
}

long double CompressibilityFactor(long double T, long double p, long double rho, long double x) {
    const std::array<long double, kCompressibilityTermCount> terms = CompressibilityTerms(T, p, rho, x);
    long double s = terms[0];
    for (int k = 1; k < kCompressibilityTermCount; ++k) {
        s += terms[k];  // S = (…((t0 + t1) + t2) + …) + t13
    }
    return kNumerator / s;
}

}  // namespace calc
