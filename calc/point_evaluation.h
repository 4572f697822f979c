#pragma once

#include <optional>

#include "calc/compressibility.h"
#include "calc/checked.h"
#include "calc/errors.h"
#include "calc/number.h"

namespace calc {

// Celsius to kelvin: the extended value nearest to 273.15, the same bits as ParseNumber("273.15").
inline constexpr Extended kCelsiusOffset = Extended::FromBits(0x4007, 0x8893333333333333);

// What a number of an evaluation holds once an earlier step has faulted: a quiet NaN.
inline constexpr Extended kNotEvaluated = Extended::FromBits(0x7FFF, 0xC000000000000000);

// The deviation at one point, |Z1 − Z2| / Z1. The divisor is Z1 with its sign: a negative Z1 gives a
// negative d, which never sets a maximum.
inline Extended Deviation(Extended z1, Extended z2) {
    return (z1 - z2).Abs() / z1;
}

// One gas composition as the correlation takes it.
struct Composition {
    Extended rho;  // density at standard conditions, kg/m³
    Extended x;    // N2 content plus CO2 content, mol %
};

// One point of the temperature × gauge-pressure range, evaluated as the command evaluates a corner.
struct PointEvaluation {
    Extended T;   // absolute temperature, K
    Extended p;   // absolute pressure, kPa
    Extended z1;  // compressibility factor of the programmed composition
    Extended z2;  // compressibility factor of the changed composition
    Extended d;   // |Z1 − Z2| / Z1
    std::optional<ArithmeticFault> fault;  // the first fault; the numbers after it are kNotEvaluated
};

// Evaluates the point at `t` °C and `gauge` kPa: T = t + 273.15, p = gauge + atmospheric, Z1 of the
// composition programmed() gives, Z2 of the one changed() gives, d = Deviation(Z1, Z2). It stops at the
// first fault in the order the command raises them (Z1's, Z2's, then d's) and asks for the changed
// composition only once Z1 has none, so a caller that reads the compositions from the fields reads
// them exactly when the command does; what the two callables raise passes through.
template <typename Programmed, typename Changed>
PointEvaluation EvaluatePoint(Extended t, Extended gauge, Extended atmospheric, Programmed&& programmed,
                              Changed&& changed) {
    PointEvaluation point{t + kCelsiusOffset, gauge + atmospheric, kNotEvaluated, kNotEvaluated, kNotEvaluated,
                          std::nullopt};
    const Composition first = programmed();
    point.z1 = CompressibilityFactor(point.T, point.p, first.rho, first.x);
    if ((point.fault = FirstFault(point.z1.conditions))) {
        return point;
    }
    const Composition second = changed();
    point.z2 = CompressibilityFactor(point.T, point.p, second.rho, second.x);
    if ((point.fault = FirstFault(point.z2.conditions))) {
        return point;
    }
    point.d = Deviation(point.z1, point.z2);
    point.fault = FirstFault(point.d.conditions);
    return point;
}

}  // namespace calc
