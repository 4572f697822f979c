#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// The text of the default fault report: the error's message with "." appended when the message is
// not empty and the code of its last byte, compared unsigned, is greater than 46 (the code of ".").
// So "Floating point overflow" gains a period and so does a message ending in "?", a letter or a
// Cyrillic letter; one ending in ".", "!", ")" or a space stays as it is.
std::string FaultReportText(std::string_view message);

// The default report of an error that escaped a handler, in UTF-8, as every front end shows it; none
// for EAbort, the silent error. The message, Windows-1251 text given the period rule above, is an
// Exception's whole Message(), another std::exception's what(), and empty for anything else thrown,
// which still gets its report. Example: EZeroDivide gives "Floating point division by zero.".
std::optional<std::string> FaultReportOf(std::exception_ptr error);

}  // namespace calc
