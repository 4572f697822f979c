#pragma once

#include <optional>

namespace calc {

// The decimal symbol that the user's regional settings give now, read from the platform each time,
// when it can be read and is one byte (on Windows: one ASCII character). Whether it can serve as the
// separator is RefreshDecimalSeparator's decision.
std::optional<char> SymbolOfUserSettings();

}  // namespace calc
