#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

// The rows of the text a spreadsheet puts on the clipboard for copied cells: cells split at tabs,
// rows at "\r\n", "\n" or a lone "\r", blank lines skipped. A cell that starts with a quote runs to
// the lone quote that closes it, taking tabs, line breaks and doubled quotes inside as text, as
// spreadsheets quote such a cell, and keeps what follows up to the tab; a quote never closed is a
// plain character. Example: "a\t\"b\tc\"\"\"\r\n\r\n1\t2" gives {{"a", "b\tc\""}, {"1", "2"}}.
std::vector<std::vector<std::string>> ClipboardRows(std::string_view text);

}  // namespace web
