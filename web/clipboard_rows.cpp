#include "web/clipboard_rows.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {
namespace {

// The text of a quoted cell that starts at `at`, and where its closing quote ends; none when the
// quote is never closed.
std::optional<std::pair<std::string, std::size_t>> QuotedCell(std::string_view text, std::size_t at) {
    std::string cell;
    for (std::size_t from = at + 1;;) {
        const std::size_t quote = text.find('"', from);
        if (quote == std::string_view::npos) {
            return std::nullopt;
        }
        cell += text.substr(from, quote - from);
        if (quote + 1 == text.size() || text[quote + 1] != '"') {
            return std::pair{std::move(cell), quote + 1};
        }
        cell += '"';
        from = quote + 2;
    }
}

}  // namespace

std::vector<std::vector<std::string>> ClipboardRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> cells;
    for (std::size_t at = 0; at <= text.size();) {
        std::string cell;
        if (at < text.size() && text[at] == '"') {
            if (auto quoted = QuotedCell(text, at)) {
                cell = std::move(quoted->first);
                at = quoted->second;
            }
        }
        const std::size_t end = std::min(text.find_first_of("\t\r\n", at), text.size());
        cell += text.substr(at, end - at);
        cells.push_back(std::move(cell));
        at = end + 1;
        if (end < text.size() && text[end] == '\t') {
            continue;
        }
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') {
            ++at;
        }
        if (cells.size() > 1 || !cells.front().empty()) {
            rows.push_back(std::move(cells));
        }
        cells.clear();
    }
    return rows;
}

}  // namespace web
