#pragma once

#include <string_view>

#include "calc/field_access.h"

namespace calc {

// The number of a field's text; raises what ReadText or ParseNumber raise.
long double ReadNumber(FieldAccess& fields, std::string_view name);

// N2 content plus CO2 content of one composition, the CO2 field read first; an overflowing sum raises
// EOverflow.
long double ReadContent(FieldAccess& fields, std::string_view co2Field, std::string_view n2Field);

// The eleven inputs as numbers, with the sums the corners are formed from.
struct Inputs {
    long double temperatures[2];  // T1Edit, T2Edit, °C
    long double gauges[2];        // P1Edit, P2Edit, kPa
    long double atmospheric;      // PaEdit, kPa
    long double rho1, x1;         // programmed composition: RoEdit, CO2Edit + N2Edit
    long double rho2, x2;         // changed composition: NewRoEdit, NewCO2Edit + NewN2Edit
};

// The calculate command's validation pass: the 18 reads in its order (for each corner T, P and PaEdit
// with PaEdit + P formed, then RoEdit, CO2Edit + N2Edit, NewRoEdit, NewCO2Edit + NewN2Edit), raising its
// first failure: EConvertError for a text, EOverflow for a sum, an Exception for an unknown field.
// Runs in the caller's floating-point environment; the sums are checked with fpu::Checked.
// Example: the window's default texts with NewN2Edit "1,5", NewCO2Edit "2", NewRoEdit "0,72" give
// temperatures {-30, 40}, gauges {300, 500}, atmospheric 100, x1 = 1.01 + 0.12, x2 = 2 + 1.5.
Inputs ReadInputs(FieldAccess& fields);

}  // namespace calc
