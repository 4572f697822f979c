/*
 * Gives the help its Windows wording; the encoding note is two whole lines, each with its own line
 * end.
 */
#include "cli/platform_texts.h"

namespace cli {

const std::string_view kRegionalSettingsSource = "(the decimal symbol of Region)";

const std::string_view kOutputEncodingNote =
    "Lines end in LF alone, as on Linux, so the same case gives the same bytes on both; a pipe or a\n"
    "file gets UTF-8, a console the same characters. Arguments are read as the characters typed.\n";

}  // namespace cli
