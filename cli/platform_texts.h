#pragma once

#include <string_view>

// The parts of deltaq's help that differ between the platforms.
namespace cli {

// Where the regional decimal separator is read, in parentheses.
extern const std::string_view kRegionalSettingsSource;

// What the help says about the output's encoding and line ends; empty or whole lines.
extern const std::string_view kOutputEncodingNote;

}  // namespace cli
