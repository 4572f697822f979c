/*
 * Feeds byte strings to CsvReader and compares the records, the CsvFormat or the TableError that
 * come out. Bytes go through ReadAll or, where it matters when the encoding is known, through
 * ReadWithEncodingAtTheFirstRecord. Both can cap what the source gives per call, so the same input
 * may also arrive one byte at a time. Expected cells are UTF-8 whatever the encoding of the input,
 * since that is what the reader hands out. The refusal cases take their lengths from the reader's
 * own constants and so move with them.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table/csv_reader.h"
#include "table/table_error.h"

namespace table {
namespace {

using namespace std::string_literals;
using Records = std::vector<std::vector<std::string>>;

// The records of `bytes`, handed to the reader at most `piece` bytes at a time, as a pipe may.
Records ReadAll(const std::string& bytes, CsvFormat* format = nullptr, std::size_t piece = SIZE_MAX) {
    // The source is wrapped rather than cut up beforehand: the reader asks for as much as it likes
    // and gets at most `piece` bytes, while SIZE_MAX leaves its request as it is.
    CsvReader reader([whole = ReadingFrom(bytes), piece](char* into, std::size_t most) {
        return whole(into, std::min(most, piece));
    });
    Records records;
    while (auto record = reader.NextRecord()) {
        records.push_back(std::move(*record));
    }
    // Asked for only after the last record, because the encoding may stay open until a byte beyond
    // ASCII turns up far down the input.
    if (format != nullptr) {
        *format = reader.Format();
    }
    return records;
}

// The bytes of UTF-16 text, little- or big-endian, with its mark.
std::string Utf16(std::u16string_view text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    // Each unit becomes two bytes: U+0414 is 14 04 in little-endian order and 04 14 in big-endian.
    // A character beyond U+FFFF is already two units in the text, so its surrogates need no step
    // of their own.
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

// The format is judged by the first record that is not blank. In the CR case quoting every cell
// stays true although the later 2 has no quotes, and after blank lines the line end expected is
// the header's LF. For the delimiter, `a;b,c` has one of each candidate and ';' wins the tie,
// whereas `"a;b;c",d` has two ';' inside quotes, which do not count against the single ','
// outside.
TEST(CsvReader, TellsHowEachSpreadsheetSavedItsTable) {
    const struct {
        const char* what;
        std::string bytes;
        Records records;
        CsvFormat format;
    } kCases[] = {
        {"Russian Excel: Windows-1251, ';', CRLF", "\xC4\xE0\xF2\xE0;N2\r\n1,5;2\r\n",
         {{"Дата", "N2"}, {"1,5", "2"}}, {TextEncoding::Windows1251, ';', "\r\n", false}},
        {"English Excel: UTF-8 without a mark, ',', a quoted number", "Date,N2\r\n\"1,234.5\",2\r\n",
         {{"Date", "N2"}, {"1,234.5", "2"}}, {TextEncoding::Utf8, ',', "\r\n", false}},
        {"LibreOffice: UTF-8 with its mark, LF", "\xEF\xBB\xBF\xD0\x94\xD0\xB0\xD1\x82\xD0\xB0;N2\n5;6\n",
         {{"Дата", "N2"}, {"5", "6"}}, {TextEncoding::Utf8WithMark, ';', "\n", false}},
        {"Excel's Unicode text: UTF-16 LE, tab", Utf16(u"\u0414\u0430\u0442\u0430\tN2\r\n1,5\t2\r\n", true),
         {{"Дата", "N2"}, {"1,5", "2"}}, {TextEncoding::Utf16LeWithMark, '\t', "\r\n", false}},
        {"UTF-16 BE with a pair of surrogates", Utf16(u"\U0001F600;N2\r\n", false),
         {{"\xF0\x9F\x98\x80", "N2"}}, {TextEncoding::Utf16BeWithMark, ';', "\r\n", false}},
        {"every cell quoted, lines ended by CR alone", "\"a\";\"b\"\r\"1\";2\r",
         {{"a", "b"}, {"1", "2"}}, {TextEncoding::Utf8, ';', "\r", true}},
        {"no delimiter in the first line: ';'", "x\ry\r", {{"x"}, {"y"}}, {TextEncoding::Utf8, ';', "\r", false}},
        {"blank lines before the header", "\r\n\na,b\n", {{"a", "b"}}, {TextEncoding::Utf8, ',', "\n", false}},
        {"a tie: tab before ';' before ','", "a;b,c\n", {{"a", "b,c"}}, {TextEncoding::Utf8, ';', "\n", false}},
        {"delimiters inside quotes are not counted", "\"a;b;c\",d\n", {{"a;b;c", "d"}},
         {TextEncoding::Utf8, ',', "\n", false}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        for (const std::size_t piece : {SIZE_MAX, std::size_t{1}}) {  // a mark or a signature may come cut short
            CsvFormat format;
            EXPECT_EQ(ReadAll(c.bytes, &format, piece), c.records);
            EXPECT_EQ(format, c.format);
        }
    }
}

// An empty line and a line holding only `""` differ: the first gives no record, the second a
// record with one empty cell. Quotes have a meaning only at the start of a cell, so `5"` keeps its
// quote, while `"1"2` closes its quoted part and goes on as plain text to 12.
TEST(CsvReader, ReadsQuotedCellsAsSpreadsheetsWriteThem) {
    const struct {
        const char* what;
        std::string bytes;
        Records records;
    } kCases[] = {
        {"delimiters, doubled quotes and line breaks inside quotes",
         "a;b\n\"x;y\";\"say \"\"hi\"\"\"\n\"two\r\nlines\";\"\"\n",
         {{"a", "b"}, {"x;y", "say \"hi\""}, {"two\r\nlines", ""}}},
        {"a quote inside an unquoted cell is text", "a;b\n5\";x\"y\n", {{"a", "b"}, {"5\"", "x\"y"}}},
        {"text after the closing quote is kept", "a;b\n\"1\"2;3\n", {{"a", "b"}, {"12", "3"}}},
        {"blank lines are no records, an empty cell is", "a;b\n\n\r\n;\n\"\"\n", {{"a", "b"}, {"", ""}, {""}}},
        {"a last record without its line end", "a;b\n1;2", {{"a", "b"}, {"1", "2"}}},
        {"empty cells at the ends", ";a;\n", {{"", "a", ""}}},
        {"a cell of one block's length and more",
         "a\n" + std::string(70000, 'x') + "\n", {{"a"}, {std::string(70000, 'x')}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadAll(c.bytes), c.records);
    }
}

// A file, the encoding it is to be read in, and its last record's cell that shows the decoding.
struct EncodingCase {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
    std::string lastCell;
};

// Both readings of the same bytes are possible until one breaks the rules of UTF-8, so each case
// places the deciding bytes where a hasty or lenient check would choose wrongly.
TEST(CsvReader, TellsUtf8FromWindows1251ByTheBytesBeyondAscii) {
    // ASCII far beyond the first block, then Russian text: the decision waits for its first byte.
    const std::string asciiFirst = "a;b\n" + std::string(100000, 'x') + ";1\n";
    // In the third case 2 + 65533 bytes come before 0xC4, which makes it byte 65536, the last of
    // the first block. It could start a two-byte UTF-8 sequence, and only 0xE0 in the next block
    // shows that it does not. Further down, C1 81 would be a two-byte form of U+0041, which fits
    // in one byte, and ED A0 80 would be the surrogate U+D800.
    const EncodingCase kCases[] = {
        {"UTF-8 after a long ASCII start", asciiFirst + "\xD0\xB0;2\n", TextEncoding::Utf8, "2"},
        {"Windows-1251 after a long ASCII start", asciiFirst + "\xE0;2\n", TextEncoding::Windows1251, "2"},
        {"Windows-1251 whose first letter ends the first block", "a\n" + std::string(65533, 'x') + "\xC4\xE0;2\n",
         TextEncoding::Windows1251, "2"},
        {"Windows-1251 capitals that start UTF-8 sequences", "\xC0\xC1;1\n", TextEncoding::Windows1251, "1"},
        {"an overlong UTF-8 form is no UTF-8", "\xC1\x81;1\n", TextEncoding::Windows1251, "1"},
        {"a surrogate in UTF-8 is no UTF-8", "\xED\xA0\x80;1\n", TextEncoding::Windows1251, "1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        CsvFormat format;
        const Records records = ReadAll(c.bytes, &format);
        EXPECT_EQ(format.encoding, c.encoding);
        // Ends the test here when there is no record, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back().back(), c.lastCell);
    }
    // Also checks the letters themselves: E0 and F2 are а and т in Windows-1251.
    EXPECT_EQ(ReadAll("\xE0\xF2;1\n"), (Records{{"ат", "1"}}));
}

// The encoding as the first record finds it, and the last record's first cell as read.
struct FirstFound {
    TextEncoding encoding;
    std::string lastCell;
};

// Takes the encoding straight after the first record and before any other is read, then reads on
// to the end. With `readAgain` the reader first gets a second source over the same bytes, from
// which it can find the encoding before handing out anything.
FirstFound ReadWithEncodingAtTheFirstRecord(const std::string& bytes, std::size_t piece, bool readAgain) {
    CsvReader reader([whole = ReadingFrom(bytes), piece](char* into, std::size_t most) {
        return whole(into, std::min(most, piece));
    });
    if (readAgain) {
        reader.TakeEncodingFrom(ReadingFrom(bytes));
    }
    auto record = reader.NextRecord();
    const TextEncoding encoding = reader.Format().encoding;
    // `record` trails one step behind `next`, so it still holds the last record when the input
    // ends.
    for (auto next = std::move(record); next; next = reader.NextRecord()) {
        record = std::move(next);
    }
    return {encoding, record ? record->front() : std::string()};
}

// A writer that copies the reader's format starts after the first record, so an encoding found
// later would come too late for it. The header and the first rows are plain ASCII here, and only
// the last row tells the encodings apart.
TEST(CsvReader, KnowsTheEncodingOfTheWholeFileAtTheFirstRecord) {
    const std::string asciiRows = "Date;N2;CO2;Ro\r\n01.05;1,5;2;0,72\r\n02.05;1,5;2;0,72\r\n03.05;1,5;2;0,72\r\n";
    const EncodingCase kCases[] = {
        {"Windows-1251 under an ASCII header", asciiRows + "\xCA\xF1-7;1,5;2;0,72\r\n", TextEncoding::Windows1251,
         "Кс-7"},
        {"UTF-8 under an ASCII header", asciiRows + "\xD0\x9A\xD1\x81-7;1,5;2;0,72\r\n", TextEncoding::Utf8, "Кс-7"},
        {"ASCII throughout", asciiRows, TextEncoding::Utf8, "03.05"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        for (const std::size_t piece : {SIZE_MAX, std::size_t{1}}) {
            const FirstFound found = ReadWithEncodingAtTheFirstRecord(c.bytes, piece, false);
            EXPECT_EQ(found.encoding, c.encoding);
            EXPECT_EQ(found.lastCell, c.lastCell);
        }
    }
    // Beyond what the reader reads ahead, the encoding is known only from a second reading.
    std::string farDown = asciiRows;
    // Rows of 1006 ASCII bytes are added until the text is longer than the reader looks ahead,
    // which puts the Windows-1251 row out of its reach.
    while (farDown.size() <= kMostBytesAheadForEncoding) {
        farDown += std::string(1000, 'x') + ";1,5\r\n";
    }
    farDown += "\xCA\xF1-7;1,5\r\n";
    // With nothing but ASCII seen so far, the answer is UTF-8.
    EXPECT_EQ(ReadWithEncodingAtTheFirstRecord(farDown, SIZE_MAX, false).encoding, TextEncoding::Utf8);
    const FirstFound found = ReadWithEncodingAtTheFirstRecord(farDown, SIZE_MAX, true);
    EXPECT_EQ(found.encoding, TextEncoding::Windows1251);
    EXPECT_EQ(found.lastCell, "Кс-7");
}

TEST(CsvReader, RefusesWhatIsNoTableOrBeyondItsBounds) {
    const std::string manyColumns(kMostColumns, ';');  // one cell more than the bound
    // Inputs with a NUL byte need the `s` suffix: as plain literals they would end at the first
    // NUL, and `1\0;2` would shrink to 1.
    const struct {
        const char* what;
        std::string bytes;
        TableError::Kind kind;
        std::string detail;
        std::size_t line;
    } kCases[] = {
        {"no bytes", "", TableError::Kind::Empty, "", 0},
        {"a mark and blank lines", "\xEF\xBB\xBF\r\n\r\n", TableError::Kind::Empty, "", 0},
        {"a PNG image", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, TableError::Kind::NotText, "PNG", 0},
        {"a ZIP archive, as a workbook is", "PK\x03\x04\x14\0"s, TableError::Kind::NotText, "ZIP", 0},
        {"a PDF document", "%PDF-1.7\n", TableError::Kind::NotText, "PDF", 0},
        {"a NUL byte, as UTF-16 without its mark has", "a;b\n1\0;2\n"s, TableError::Kind::NotText, "", 2},
        {"a quote never closed", "a;b\n1;2\n\"3;4\n5;6\n", TableError::Kind::QuoteNeverClosed, "", 3},
        {"a record longer than the bound", "a;b\n1;" + std::string(kMostRecordBytes, '7') + "\n",
         TableError::Kind::RecordTooLong, "", 2},
        {"a first line longer than the bound", std::string(kMostRecordBytes + 1, '7'),
         TableError::Kind::RecordTooLong, "", 1},
        {"more cells than the bound", "a\n" + manyColumns + "\n", TableError::Kind::TooManyColumns, "", 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        try {
            // Every record has to be read, since a fault on a later line is thrown only when its
            // record is reached.
            ReadAll(c.bytes);
            ADD_FAILURE() << "read as a table";
        } catch (const TableError& error) {
            EXPECT_EQ(error.kind, c.kind);
            EXPECT_EQ(error.detail, c.detail);
            EXPECT_EQ(error.line, c.line);
        }
    }
    // The bound itself is still allowed: kMostColumns - 1 delimiters separate exactly kMostColumns
    // cells.
    EXPECT_EQ(ReadAll("a\n" + std::string(kMostColumns - 1, ';') + "\n").back().size(), kMostColumns);
}

TEST(CsvReader, HandsOutRecordsBeforeTheInputEnds) {
    // A fault far down the file comes only once the records before it have been read.
    CsvReader reader(ReadingFrom("a;b\n1;2\n\"never closed\n"));
    EXPECT_EQ(reader.NextRecord(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reader.NextRecord(), (std::vector<std::string>{"1", "2"}));
    EXPECT_THROW(reader.NextRecord(), TableError);
}

}  // namespace
}  // namespace table
