#pragma once

#include <string_view>

#include "calc/number.h"

namespace calc {

// Converts a field text to a number, or raises EConvertError with the message
// "'<text>' is not a valid floating point value", <text> being the text with every "." and ","
// replaced by `separator`, a character that IsUsableDecimalSeparator accepts (the caller's
// LocaleDecimalSeparator() read once, or one it was given).
//
// Grammar, after that replacement, D being the separator:
//   spaces* [+|-] digits* [D digits*] [(E|e) [+|-] exponent-digits] spaces*
// with at least one digit or D before the exponent letter. Exponent digits are taken while the
// exponent is below 500; a digit left over makes the text invalid. Only the space (code 32) is skipped.
//
// Digits accumulate as a = a × 10 + digit, each step rounded; the value is a × 10^(x − f), x being
// the exponent and f the count of fraction digits (see ScaleByPowerOfTen), negated after "-" ("-0"
// gives negative zero). Any step beyond the extended range makes the text invalid; a result below it
// becomes subnormal or zero. For at most 19 significant digits and |x − f| <= 27 the value is the
// extended value nearest to the text. Examples, D = ",": "1,2E-3" is 0.0012, "1.000" is 1, "1E" is 1,
// " 5 " is 5, "," is 0; "1,0,0", "+ 7", "1E5000" and "1E4933" are invalid.
// The number carries no condition.
Extended ParseNumber(std::string_view text, char separator);

}  // namespace calc
