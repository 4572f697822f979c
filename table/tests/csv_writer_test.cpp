/*
 * Compares CsvWriter's output with exact bytes for each kind of format, then reads its output back
 * through CsvReader and expects the same records and format.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table/csv_reader.h"
#include "table/csv_writer.h"

namespace table {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Record adds no byte-order mark, even in formats that have one. In Windows-1251 a character
// without a place there becomes '?', as Δ does, while U+FFFD becomes the byte 98. The UTF-16 texts
// contain NUL bytes and so give their length, 14 and 6; the first is split into pieces because
// `\0` followed by a digit would be read as one octal escape.
TEST(CsvWriter, WritesEachFormatAsItIsRead) {
    const struct {
        const char* what;
        CsvFormat format;
        std::vector<std::string> record;
        std::string bytes;
    } kCases[] = {
        {"Windows-1251, quoting only where needed", {TextEncoding::Windows1251, ';', "\r\n", false},
         {"Дата", "1;2", "say \"hi\"", "a\nb", "1,5"}, "\xC4\xE0\xF2\xE0;\"1;2\";\"say \"\"hi\"\"\";\"a\nb\";1,5\r\n"},
        {"a character Windows-1251 lacks, and U+FFFD", {TextEncoding::Windows1251, ';', "\n", false},
         {"ΔQ, %", "\xEF\xBF\xBD"}, "?Q, %;\x98\n"},
        {"UTF-8, ','", {TextEncoding::Utf8, ',', "\n", false}, {"1,5", "ΔQ"}, "\"1,5\",ΔQ\n"},
        {"every cell quoted", {TextEncoding::Utf8WithMark, ';', "\r\n", true}, {"a", ""}, "\"a\";\"\"\r\n"},
        {"UTF-16 LE, tab", {TextEncoding::Utf16LeWithMark, '\t', "\r\n", false}, {"Д", "1;2"},
         std::string("\x14\x04\t\0" "1\0;\0" "2\0\r\0\n\0", 14)},
        {"UTF-16 BE", {TextEncoding::Utf16BeWithMark, ',', "\n", false}, {"\xF0\x9F\x98\x80"},
         std::string("\xD8\x3D\xDE\x00\0\n", 6)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CsvWriter(c.format).Record(c.record), c.bytes);
    }
}

TEST(CsvWriter, WhatItWritesReadsBackTheSame) {
    // All of these characters exist in Windows-1251, so no encoding loses any. The header also
    // lets the reader find the format again: Дата is beyond ASCII, and its two delimiters
    // outnumber the one comma in `t, °C`.
    const Records records = {{"Дата", "N2", "t, °C"}, {"1;2", "\"q\"", "two\r\nlines"}, {"", "x", "1,5"}};
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf8WithMark, TextEncoding::Utf16LeWithMark,
                                        TextEncoding::Utf16BeWithMark, TextEncoding::Windows1251}) {
        for (const char delimiter : {';', ',', '\t'}) {
            for (const bool quoteEveryField : {false, true}) {
                const CsvFormat format{encoding, delimiter, "\r\n", quoteEveryField};
                SCOPED_TRACE(testing::Message() << static_cast<int>(encoding) << " '" << delimiter << "' "
                                                << quoteEveryField);
                const CsvWriter writer(format);
                // Start comes before the records, as a mark counts only at the very beginning.
                std::string bytes = writer.Start();
                for (const auto& record : records) {
                    bytes += writer.Record(record);
                }
                CsvReader reader(ReadingFrom(bytes));
                Records read;
                while (auto record = reader.NextRecord()) {
                    read.push_back(*record);
                }
                EXPECT_EQ(read, records);
                EXPECT_EQ(reader.Format(), format);
            }
        }
    }
}

}  // namespace
}  // namespace table
