#pragma once

#include <cstddef>
#include <string>

namespace table {

// Why a file is not a table, or not one that can be read: a kind with its detail, which the front
// end words in the user's language. Thrown by the readers and by ReadColumns.
struct TableError {
    enum class Kind {
        Empty,              // no byte, or nothing but a byte-order mark and blank lines
        NotText,            // detail: the kind of file its first bytes show ("PNG", "ZIP", …), or empty for a NUL byte at `line`
        HeaderWithoutRows,  // a header row and not one row of cases under it
        RecordTooLong,      // the record starting at `line` is longer than kMostRecordBytes
        TooManyColumns,     // the record starting at `line` has more than kMostColumns cells
        QuoteNeverClosed,   // the quoted cell opened at `line` runs to the end of the file
        DuplicateColumn,    // detail: the header cell naming a field that an earlier cell named
        ResultColumn,       // detail: the header cell naming a result, which the table cannot take in
    };
    Kind kind;
    std::string detail;
    std::size_t line = 0;  // counted from 1 in the file's own lines; 0 where no line is meant
};

}  // namespace table
