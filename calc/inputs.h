#pragma once

#include <string_view>

#include "calc/field_access.h"
#include "calc/number.h"

namespace calc {

// Celsius to kelvin: the extended value nearest to 273.15, the same bits as ParseNumber("273.15").
inline constexpr Extended kCelsiusOffset = Extended::FromBits(0x4007, 0x8893333333333333);

// The number of a field's text with that decimal separator; raises what ReadText or ParseNumber raise.
Extended ReadNumber(FieldAccess& fields, std::string_view name, char separator);

// N2 content plus CO2 content of one composition, the CO2 field read first; an overflowing sum raises
// EOverflow.
Extended ReadContent(FieldAccess& fields, std::string_view co2Field, std::string_view n2Field, char separator);

// The eleven inputs as numbers, with the sums the corners are formed from.
struct Inputs {
    Extended temperatures[2];  // T1Edit, T2Edit, °C
    Extended gauges[2];        // P1Edit, P2Edit, kPa
    Extended atmospheric;      // PaEdit, kPa
    Extended rho1, x1;         // programmed composition: RoEdit, CO2Edit + N2Edit
    Extended rho2, x2;         // changed composition: NewRoEdit, NewCO2Edit + NewN2Edit
};

// The calculate command's validation pass: the 18 reads in its order (for each corner T, P and PaEdit
// with PaEdit + P formed, then RoEdit, CO2Edit + N2Edit, NewRoEdit, NewCO2Edit + NewN2Edit), raising its
// first failure: EConvertError for a text, EOverflow for a sum, an Exception for an unknown field.
// Example: the window's default texts with NewN2Edit "1,5", NewCO2Edit "2", NewRoEdit "0,72" give, with
// any separator,
// temperatures {-30, 40}, gauges {300, 500}, atmospheric 100, x1 = 1.01 + 0.12, x2 = 2 + 1.5.
Inputs ReadInputs(FieldAccess& fields, char separator);

}  // namespace calc
