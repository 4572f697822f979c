#pragma once

#include <array>

#include "calc/number.h"

namespace calc {

inline constexpr int kCompressibilityTermCount = 14;

// The terms t0 … t13 of the sum S below, in table order, each formed left to right from its
// coefficient: t6 = (((a6 × p) × p) × T) × T, every product rounded.
std::array<Extended, kCompressibilityTermCount> CompressibilityTerms(Extended T, Extended p, Extended rho, Extended x);

// The compressibility factor Z of one gas state and composition:
//   Z = 10^7 / S,  S = a0·T + a1·T·T + a2·T·T·T + a3·p·T + … + a13·T·T·T·x
// with T the absolute temperature in K, p the absolute pressure in kPa, rho the density in kg/m³ and
// x the N2 content plus the CO2 content. Each term is formed left to right from its coefficient, each
// product rounded, and the terms are summed left to right; the terms are of the order of 10^7 and
// partly cancel, so this order decides the last bits of the result.
// Example: (243.15, 400, 0.6833, 1.13) gives S = 10110762.92… and Z = 0.9890450482….
// No input is range-checked; S = 0 (at T = 0 K, for one) gives Z with the division-by-zero condition,
// a result beyond the extended range one with the overflow condition (see Checked).
Extended CompressibilityFactor(Extended T, Extended p, Extended rho, Extended x);

}  // namespace calc
