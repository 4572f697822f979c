/*
 * Gives the help its POSIX wording, with no note on encoding.
 */
#include "cli/platform_texts.h"

namespace cli {

const std::string_view kRegionalSettingsSource = "(LC_ALL, LC_NUMERIC, LANG)";

const std::string_view kOutputEncodingNote = "";

}  // namespace cli
