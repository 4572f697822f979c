#pragma once

#include <string>
#include <string_view>

namespace calc {

// The text of the default fault report: the error's message with "." appended when the message is
// not empty and the code of its last byte, compared unsigned, is greater than 46 (the code of ".").
// So "Floating point overflow" gains a period and so does a message ending in "?", a letter or a
// Cyrillic letter; one ending in ".", "!", ")" or a space stays as it is.
std::string FaultReportText(std::string_view message);

}  // namespace calc
