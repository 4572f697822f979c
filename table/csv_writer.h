#pragma once

#include <string>
#include <vector>

#include "table/csv_format.h"

namespace table {

// Writes records as the CSV they were read from was saved: its encoding, delimiter, line end and
// quoting. A cell is quoted where it holds the delimiter, a quote or a line break, or always when
// the file quoted every cell; a quote inside is doubled. In
// Windows-1251 a character the code page lacks becomes '?', as Windows writes it, and U+FFFD the
// one undefined byte it stood for when read.
class CsvWriter {
public:
    explicit CsvWriter(CsvFormat format) : format_(std::move(format)) {}

    // The byte-order mark the file starts with, if it had one.
    std::string Start() const;

    // One record, encoded, with its line end. Example: {"a;b", "1"} with ';' and "\r\n" gives "\"a;b\";1\r\n".
    std::string Record(const std::vector<std::string>& utf8) const;

private:
    CsvFormat format_;
};

}  // namespace table
