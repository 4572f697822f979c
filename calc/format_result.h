#pragma once

#include <string>

#include "calc/number.h"

namespace calc {

// Writes a number as a result field shows it, by the pattern "#0.####": at least one integer digit,
// at most four decimals, no trailing zeros, no thousands separator, `separator` as the decimal mark
// (D below): a character that IsUsableDecimalSeparator accepts, as ParseNumber takes it.
//
// The value is first rounded to 18 significant digits. From there it is rounded to four decimals, a
// digit of 5 or more rounding away from zero: the test is made on the 18-digit form, so the extended
// value nearest to 2.00005, which lies a little below 2.00005, still gives "2D0001". A value that rounds
// to zero gives "0", without a sign. Values of 10^18 and above take the exponent form, cut to 15
// significant digits by the same rule: 1.5 × 10^20 gives "1D5E20", 10^18 gives "1E18".
// Zero and subnormal values give "0", infinities "INF", NaNs "NAN". Raises no fault.
//
// Examples, D = ",": 0.12345 → "0,1235", -273.15 → "-273,15", 0.99995 → "1", -0.00004 → "0",
// 123456789012345.6789 → "123456789012345,679".
std::string FormatResult(Extended value, char separator);

// The decimal place of the last digit that FormatResult writes for `value`: it writes the value as a
// multiple of 10^place, and a value 10^place apart is written differently. −4, the fourth decimal,
// below 10^14; from there the 18th significant digit's, up to 0 just below 10^18; from 10^18 on, as its
// digits round, the 15th significant digit's. Zero, subnormal, infinite and NaN values give −4.
// Examples: 300 → −4, 1.5 × 10^16 → −1, 2 × 10^20 → 6, 9.999999999999995 × 10^20 (written "1E21") → 7.
int LastWrittenPlace(Extended value);

}  // namespace calc
