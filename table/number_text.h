#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace table {

// The shortest text that reads back to the same double, with `decimalSeparator` for the point:
// 0.1 → "0,1" with ','; 1e-07 → "1e-07" (the exponent form only where it is the shorter).
std::string ShortestNumberText(double value, char decimalSeparator);

// The code of a spreadsheet's built-in number format by its identifier ("0.00" for 2), empty for
// an identifier without one. The locale-dependent dates (14, 22) take the Russian day-first order.
std::string_view BuiltinNumberFormat(std::size_t identifier);

// Which day a date serial counts from: 1900 (with its leap day that never was) or 1904.
enum class DateSystem { From1900, From1904 };

// A number as a spreadsheet shows it in the format `code`, or none for a code this does not honour
// (General, text, scientific, fractions, month names, elapsed times). Decimals are rounded half
// away from zero on the 15 significant digits a spreadsheet keeps, so 2.675 in "0.00" is "2,68".
// A number format keeps its decimals and percent sign and leaves out grouping and literal text, so
// that the text reads back as a number: 1234.5 in "#,##0.00 \"кПа\"" is "1234,50". Dates and times
// take their pattern: 45366.5733 in "dd.mm.yyyy hh:mm" is "15.03.2024 13:45".
std::optional<std::string> ShownNumberText(double value, std::string_view code, DateSystem dates,
                                           char decimalSeparator);

// A date (and a time of day, where there is one) as "15.03.2024" or "15.03.2024 13:45:30".
std::string DateTimeText(int year, int month, int day, int hour, int minute, double second);

}  // namespace table
