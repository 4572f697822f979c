#pragma once

#include <string>

#include "extended/extended.h"

namespace extended {

// x as C's printf("%.20Le") writes it with glibc: an optional "-", one digit, ".", twenty digits, "e",
// the exponent's sign and at least two of its digits. The 21 significant digits are x's exact value
// rounded to nearest with ties to even, enough to tell every extended number apart. An infinity
// gives "inf", a NaN or a refused encoding "nan", each after "-" when the sign bit is set; a
// pseudo-denormal is written as the number the x87 reads it as.
// Examples: 273.15 rounded to extended gives "2.73149999999999999994e+02"; the halfway case
// 576460752303423488.0625 gives "5.76460752303423488062e+17".
std::string ScientificText(Extended x);

}  // namespace extended
