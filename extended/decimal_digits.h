#pragma once

#include <string>

namespace extended {

// Adds one in the last place of the decimal digits `digits` (ASCII, most significant first), each 9
// becoming 0 and carrying into the digit before it: the step that rounds decimal digits up. Returns
// whether the carry went past the first digit; the digits are then 1 and zeros, as many as before,
// and stand for ten times the value their place says, so the caller moves its exponent up by one.
// No digits at all are a zero whose last place is the first: they become "1", carried.
// E.g. "1299" becomes "1300", false; "999" becomes "100", true.
bool AddOneInLastPlace(std::string& digits);

}  // namespace extended
