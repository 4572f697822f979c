/*
 * Turns rows of UTF-8 cells back into CSV bytes in the form that a CsvFormat describes. Start
 * gives the byte-order mark, which belongs once before the first record; Record then builds each
 * line in UTF-8 and converts it to the file's encoding as its last step. Both only read the shared
 * format and return strings, so joining and storing the output is up to the caller.
 */
#include "table/csv_writer.h"

#include <string_view>

#include "calc/cp1251.h"
#include "calc/utf16.h"
#include "calc/utf8.h"

namespace table {
namespace {

// UTF-8 to Windows-1251, a character the code page lacks becoming '?' and U+FFFD the byte it was read from.
std::string Windows1251Of(std::string_view utf8) {
    std::string bytes = calc::Utf8ToCp1251(utf8);
    // Without this byte no character needs a second look, and the whole-string conversion stands.
    // With it, the bytes alone cannot tell a character the code page lacks from U+FFFD, so the
    // text is converted again one character at a time.
    if (bytes.find(calc::kUnmappableByte) == std::string::npos) {
        return bytes;
    }
    bytes.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t c = calc::DecodeUtf8(utf8, i);
        const std::string byte = calc::Utf8ToCp1251(utf8.substr(start, i - start));
        bytes += byte[0] == calc::kUnmappableByte && c != calc::kReplacementCharacter ? '?' : byte[0];
    }
    return bytes;
}

// Splits each 16-bit unit into two bytes in the order asked for; no mark is added here, as Start
// gives it.
std::string Utf16Of(std::string_view utf8, bool littleEndian) {
    std::string bytes;
    for (const char16_t unit : calc::Utf16FromUtf8(utf8)) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

}  // namespace

std::string CsvWriter::Start() const {
    switch (format_.encoding) {
        case TextEncoding::Utf8WithMark:
            return "\xEF\xBB\xBF";
        case TextEncoding::Utf16LeWithMark:
            return "\xFF\xFE";
        case TextEncoding::Utf16BeWithMark:
            return "\xFE\xFF";
        case TextEncoding::Utf8:
        case TextEncoding::Windows1251:
            break;
    }
    return {};
}

std::string CsvWriter::Record(const std::vector<std::string>& utf8) const {
    // Any delimiter other than ';' and ',' is treated as a tab here.
    const std::string_view special = format_.delimiter == ';'   ? std::string_view("\"\r\n;")
                                     : format_.delimiter == ',' ? std::string_view("\"\r\n,")
                                                                : std::string_view("\"\r\n\t");
    std::string line;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (i > 0) {
            line += format_.delimiter;
        }
        const std::string& cell = utf8[i];
        if (!format_.quoteEveryField && cell.find_first_of(special) == std::string::npos) {
            line += cell;
            continue;
        }
        line += '"';
        for (const char c : cell) {
            line += c;
            if (c == '"') {
                line += '"';
            }
        }
        line += '"';
    }
    line += format_.lineEnd;
    // Converting only now lets delimiters, quotes and the line end take the file's encoding too:
    // in UTF-16 each of them becomes two bytes.
    switch (format_.encoding) {
        case TextEncoding::Windows1251:
            return Windows1251Of(line);
        case TextEncoding::Utf16LeWithMark:
            return Utf16Of(line, true);
        case TextEncoding::Utf16BeWithMark:
            return Utf16Of(line, false);
        case TextEncoding::Utf8:
        case TextEncoding::Utf8WithMark:
            break;
    }
    return line;
}

}  // namespace table
