#include "calc/compressibility.h"

namespace calc {
namespace {

// a0 … a13, each the extended value nearest to its decimal.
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

// Forms the terms t0 … t13 in table order and hands each to `take` as soon as it is formed, so that
// the factor can sum them without a round trip through memory and the terms can still be listed.
template <typename Take>
inline void FormTerms(long double T, long double p, long double rho, long double x, Take take) {
    take(a[0] * T);
    take((a[1] * T) * T);
    take(((a[2] * T) * T) * T);
    take((a[3] * p) * T);
    take(((a[4] * p) * T) * T);
    take((((a[5] * p) * T) * T) * T);
    take((((a[6] * p) * p) * T) * T);
    take(((a[7] * p) * p) * T);
    take(((a[8] * p) * T) * rho);
    take((((a[9] * p) * T) * T) * rho);
    take((((a[10] * T) * T) * T) * rho);
    take(((a[11] * p) * T) * x);
    take((((a[12] * p) * T) * T) * x);
    take((((a[13] * T) * T) * T) * x);
}

}  // namespace

std::array<long double, kCompressibilityTermCount> CompressibilityTerms(long double T, long double p,
                                                                       long double rho, long double x) {
    std::array<long double, kCompressibilityTermCount> terms{};
    std::size_t k = 0;
    FormTerms(T, p, rho, x, [&](long double term) { terms[k++] = term; });
    return terms;
}

long double CompressibilityFactor(long double T, long double p, long double rho, long double x) {
    long double s = 0.0L;
    bool first = true;
    FormTerms(T, p, rho, x, [&](long double term) {
        s = first ? term : s + term;  // S = (…((t0 + t1) + t2) + …) + t13
        first = false;
    });
    return kNumerator / s;
}

}  // namespace calc
