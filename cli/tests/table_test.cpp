// Tables as spreadsheets save them, through deltaq --table and read back as a spreadsheet would.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/cp1251.h"
#include "calc/utf16.h"
#include "run_deltaq.h"
#include "table/csv_reader.h"
#include "table/table_error.h"

namespace cli {
namespace {

using Records = std::vector<std::vector<std::string>>;

const std::string kInputErrorMessage = "Введите данные для расчета!";

std::string Utf16LeFile(const std::string& utf8) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : calc::Utf16FromUtf8(utf8)) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::vector<std::string> WithCells(std::vector<std::string> cells, const std::vector<std::string>& more) {
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

struct OutputTable {
    Records records;
    table::CsvFormat format;
};

OutputTable ReadOutputTable(const std::string& bytes) {
    table::CsvReader reader(table::ReadingFrom(bytes));
    OutputTable back;
    while (auto record = reader.NextRecord()) {
        back.records.push_back(*record);
    }
    back.format = reader.Format();
    return back;
}

TEST(CliTable, EachSpreadsheetsCsvComesBackWithItsResultsInItsOwnFormat) {
    const std::vector<std::string> kResults = {"0,0894", "-30", "500", ""};
    const std::vector<std::string> kNoResults = {"", "", "", kInputErrorMessage};
    const struct {
        const char* what;
        std::string bytes;
        Records records;  // as read back
        table::CsvFormat format;
        int status;
    } kCases[] = {
        {"Russian Excel: Windows-1251, ';', CRLF, decimal comma",
         calc::Utf8ToCp1251("Дата;N2 изм;CO2 изм;Плотность изм\r\n01.05.2026;1,5;2;0,72\r\n02.05.2026;1,5;;0,72\r\n"),
         {{"Дата", "N2 изм", "CO2 изм", "Плотность изм", "?Q, %", "t, °C", "p, кПа", "Сообщение"},
          WithCells({"01.05.2026", "1,5", "2", "0,72"}, kResults),
          WithCells({"02.05.2026", "1,5", "", "0,72"}, kNoResults)},
         {table::TextEncoding::Windows1251, ';', "\r\n", false}, 1},
        {"English Excel: UTF-8, ',', a quoted number with a thousands separator",
         "Date,NewN2,NewCO2,NewRo\r\n2026-05-01,1.5,2,0.72\r\n2026-05-02,\"1,500.0\",2,0.72\r\n",
         {{"Date", "NewN2", "NewCO2", "NewRo", "ΔQ, %", "t, °C", "p, кПа", "Сообщение"},
          WithCells({"2026-05-01", "1.5", "2", "0.72"}, kResults),
          WithCells({"2026-05-02", "1,500.0", "2", "0.72"}, kNoResults)},
         {table::TextEncoding::Utf8, ',', "\r\n", false}, 1},
        {"LibreOffice: UTF-8 with a mark, LF, columns in another order",
         "\xEF\xBB\xBF\xD0\x94\xD0\xB0\xD1\x82\xD0\xB0;ρ изм;N2 изм;CO2 изм\n\"май; 2026\";0,72;1,5;2\n",
         {{"Дата", "ρ изм", "N2 изм", "CO2 изм", "ΔQ, %", "t, °C", "p, кПа", "Сообщение"},
          WithCells({"май; 2026", "0,72", "1,5", "2"}, kResults)},
         {table::TextEncoding::Utf8WithMark, ';', "\n", false}, 0},
        {"Excel's Unicode text: UTF-16 LE with its mark, tab",
         Utf16LeFile("Счетчик\tNewN2Edit\tNewCO2Edit\tNewRoEdit\r\n№ 7\t1,5\t2\t0,72\r\n"),
         {{"Счетчик", "NewN2Edit", "NewCO2Edit", "NewRoEdit", "ΔQ, %", "t, °C", "p, кПа", "Сообщение"},
          WithCells({"№ 7", "1,5", "2", "0,72"}, kResults)},
         {table::TextEncoding::Utf16LeWithMark, '\t', "\r\n", false}, 0},
        {"no header: eleven texts in field order, a label after them, a short row",
         "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72;A\n20;20;300;300;100;0,12;1,01;0,6833;1,5;2;0,72\n",
         {WithCells({"-30", "40", "300", "500", "100", "0,12", "1,01", "0,6833", "1,5", "2", "0,72", "A"}, kResults),
          WithCells({"20", "20", "300", "300", "100", "0,12", "1,01", "0,6833", "1,5", "2", "0,72", ""},
                 {"0,0282", "20", "300", ""})},
         {table::TextEncoding::Utf8, ';', "\n", false}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::Finished run = test::RunDeltaq({"--sep", ",", "--table", "-"}, c.bytes);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, c.status);
        const OutputTable back = ReadOutputTable(run.out);
        EXPECT_EQ(back.records, c.records);
        EXPECT_EQ(back.format, c.format);
    }
}

TEST(CliTable, AFileComesBackInItsEncodingHoweverFarDownItsFirstLetterIs) {
    // Russian Excel's CSV whose header and first rows are ASCII, its station named only far below.
    std::string bytes = "Date;NewN2;NewCO2;NewRo\r\n";
    while (bytes.size() <= table::kMostBytesAheadForEncoding) {
        bytes += std::string(50000, 'x') + ";1,5;2;0,72\r\n";
    }
    bytes += calc::Utf8ToCp1251("Кс-7;1,5;2;0,72\r\n");
    const test::Finished run = test::RunDeltaq({"--sep", ",", "--table", "-"}, bytes);
    EXPECT_EQ(run.err, "");
    const OutputTable back = ReadOutputTable(run.out);
    EXPECT_EQ(back.format.encoding, table::TextEncoding::Windows1251);
    ASSERT_FALSE(back.records.empty());
    EXPECT_EQ(back.records.front().at(4), "?Q, %");
    EXPECT_EQ(back.records.back(), WithCells({"Кс-7", "1,5", "2", "0,72"}, {"0,0894", "-30", "500", ""}));
}

TEST(CliTable, FieldsThatAreNoColumnsTakeTheGivenTexts) {
    const test::Finished run = test::RunDeltaq({"--sep", ",", "--table", "-", "T1Edit=20", "T2Edit=20", "P2Edit=300"},
                                               "Дата;N2 изм;CO2 изм;ρ изм\nмай;1,5;2;0,72\n");
    EXPECT_EQ(run.out, "Дата;N2 изм;CO2 изм;ρ изм;ΔQ, %;t, °C;p, кПа;Сообщение\nмай;1,5;2;0,72;0,0282;20;300;\n");
    EXPECT_EQ(run.status, 0);
}

TEST(CliTable, WhatIsNoTableIsToldWithWhatWasFound) {
    const struct {
        const char* what;
        std::string bytes;
        std::string err;
    } kCases[] = {
        {"an empty file", "", "deltaq: table on standard input: there is nothing in it\n"},
        {"a PNG image", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "deltaq: table on standard input: not a CSV table, it starts as a PNG file does\n"},
        {"a header without rows", "Дата;N2 изм\r\n",
         "deltaq: table on standard input: a header row and no rows of cases under it\n"},
        {"a quote never closed", "N2;Дата\n1;\"май\n2;июнь\n",
         "deltaq: table on standard input: the quote opened at line 2 is never closed\n"},
        {"10 000 columns", "N2" + std::string(10000, ';') + "\n1\n",
         "deltaq: table on standard input: the record at line 1 has more than 1024 cells\n"},
        {"a field named twice", "N2;Дата;N2Edit\n1;2;3\n",
         "deltaq: table on standard input: the header names the field N2Edit twice, the second time as 'N2Edit'\n"},
        {"a header naming a result", "NewN2;ΔQ, %\n1;2\n",
         "deltaq: table on standard input: the header cell 'ΔQ, %' names a result, which the table gains and does "
         "not take\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::Finished run = test::RunDeltaq({"--table", "-"}, c.bytes);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, 74);
    }
}

}  // namespace
}  // namespace cli
