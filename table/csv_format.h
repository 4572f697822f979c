#pragma once

#include <string>

namespace table {

enum class TextEncoding { Utf8, Utf8WithMark, Utf16LeWithMark, Utf16BeWithMark, Windows1251 };

// How a CSV was saved, so that the table with its results is saved the same way.
struct CsvFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    char delimiter = ';';          // ';', ',' or '\t'
    std::string lineEnd = "\r\n";  // "\r\n", "\n" or "\r", as the file's first line ended
    bool quoteEveryField = false;  // the first record quoted each of its cells (else: quote only where needed)
    bool operator==(const CsvFormat&) const = default;
};

}  // namespace table
