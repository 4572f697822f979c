/*
 * Gives ReadWorkbook files made on the spot and compares the rows of texts it returns, or the
 * error it throws. The files come either from libxlsxwriter or from XML that the ZIP helpers pack,
 * where a test needs an exact structure. The tests share a fixture that gives them a folder for
 * these files. A call names a sheet, or passes nullopt for the first, and gives the decimal sign
 * for the texts. The cases go from ordinary sheets through inline strings, repeated rows and
 * counted spaces to files that are refused.
 */
#include "table/workbook_reader.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <fstream>
#include <string>
#include <vector>

#include "table/table_error.h"
#include "table/tests/zip_fixture.h"
#include "table/workbook_archive.h"

namespace table {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using test::OdsOf;
using test::XlsxOf;
using test::ZipOf;

// Gives each test a folder named after it, so tests running at the same time do not write over
// each other's files.
class WorkbookReader : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(testing::TempDir()) /
                  (std::string("workbook_reader_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left the folder behind, so it is emptied before it is
        // made.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the path is returned. Binary mode keeps line ends and zero bytes as they are. A
    // second call with the same name replaces the file.
    std::filesystem::path FileOf(const std::string& name, const std::string& bytes) const {
        const auto file = folder_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // An XLSX as a spreadsheet saves a monthly table: text, numbers with and without formats, a
    // date, formulas with their cached results, true/false; a second sheet and an empty row.
    std::filesystem::path SavedXlsx() const {
        const auto file = folder_ / "saved.xlsx";
        lxw_workbook* workbook = workbook_new(file.c_str());
        lxw_worksheet* first = workbook_add_worksheet(workbook, "Первый");
        lxw_format* twoDecimals = workbook_add_format(workbook);
        format_set_num_format(twoDecimals, "0.00");
        lxw_format* oneDecimal = workbook_add_format(workbook);
        format_set_num_format(oneDecimal, "0.0");
        lxw_format* date = workbook_add_format(workbook);
        format_set_num_format(date, "dd.mm.yyyy");
        lxw_format* percent = workbook_add_format(workbook);
        // Index 10 is the built-in percent format with two decimals, so 0.125 shows as 12,50%. It
        // is set by index to cover a format that has no format string of its own in the file.
        format_set_num_format_index(percent, 10);
        worksheet_write_string(first, 0, 0, "N2", nullptr);
        worksheet_write_string(first, 0, 1, "Дата", nullptr);
        worksheet_write_number(first, 1, 0, 2.36, nullptr);
        lxw_datetime march15th = {2024, 3, 15, 0, 0, 0};
        worksheet_write_datetime(first, 1, 1, &march15th, date);
        worksheet_write_number(first, 1, 2, 1234.5678, twoDecimals);
        // The library does not calculate formulas. The last argument is stored as the cached
        // result, and that is what the reader can show.
        worksheet_write_formula_num(first, 1, 3, "=A2*2", nullptr, 4.72);
        worksheet_write_formula_num(first, 1, 4, "=A2*2", oneDecimal, 4.72);
        worksheet_write_formula_str(first, 1, 5, "=\"пл\"&\"отность\"", nullptr, "плотность");
        worksheet_write_number(first, 1, 6, 0.125, percent);
        worksheet_write_boolean(first, 1, 7, 1, nullptr);
        // Rows and columns count from 0 here: this is B4. Row 3 gets no cell at all and has to
        // come back as an empty row.
        worksheet_write_number(first, 3, 1, 0.1, nullptr);
        lxw_worksheet* second = workbook_add_worksheet(workbook, "Второй");
        worksheet_write_string(second, 0, 0, "two", nullptr);
        // Closing is what writes the file and frees the workbook, so the path is of no use before
        // it. EXPECT is used because ASSERT returns without a value and would not compile in a
        // function that returns a path.
        EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(WorkbookReader, ReadsTheFirstSheetOfAnXlsxAsItsShownTexts) {
    const auto file = SavedXlsx();
    // Numbers appear as their format shows them: 1234.5678 under 0.00 is 1234,57, and 4.72 is 4,7
    // under 0.0 but 4,72 without a format. Rows are not padded to a common width: the first has
    // two cells, the second eight. The last starts with an empty text because its value is in
    // column B.
    const Rows expected = {
        {"N2", "Дата"},
        {"2,36", "15.03.2024", "1234,57", "4,72", "4,7", "плотность", "12,50%", "TRUE"},
        {},
        {"", "0,1"},
    };
    EXPECT_EQ(ReadWorkbook(file, std::nullopt, ','), expected);
    // The last argument is the decimal sign of the returned texts, so the same stored number reads
    // 2,36 or 2.36.
    EXPECT_EQ(ReadWorkbook(file, std::nullopt, '.')[1][0], "2.36");
}

// When the name is not found, the detail lists the workbook's sheets in their order, quoted and
// separated by commas, ready to be shown in a message.
TEST_F(WorkbookReader, ReadsTheSheetNamedOrSaysWhichThereAre) {
    const auto file = SavedXlsx();
    EXPECT_EQ(ReadWorkbook(file, "Второй", ','), (Rows{{"two"}}));
    try {
        ReadWorkbook(file, "Третий", ',');
        FAIL() << "a sheet the workbook does not have";
    } catch (const TableError& error) {
        EXPECT_EQ(error.kind, TableError::Kind::MissingSheet);
        EXPECT_EQ(error.detail, "\"Первый\", \"Второй\"");
    }
}

// Sheets of a workbook by name and their XML, the sheet asked for, and the rows it reads as.
struct SheetCase {
    const char* what;
    // For an XLSX the second text is the whole worksheet XML, for an ODS just the rows of the
    // table.
    std::vector<std::pair<std::string, std::string>> sheets;
    std::optional<std::string_view> sheet;
    Rows expected;
};

// Writers that stream a sheet keep its texts in the sheet itself as inline strings, which the
// importer leaves out.
TEST_F(WorkbookReader, ReadsAnXlsxsInlineStrings) {
    const auto streamed = folder_ / "streamed.xlsx";
    lxw_workbook_options options{};
    // In this mode libxlsxwriter writes strings into the sheet instead of the shared string table.
    // It also writes out a row once a later one is begun, so the cells below have to be added row
    // by row from the top.
    options.constant_memory = 1;
    lxw_workbook* workbook = workbook_new_opt(streamed.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Лист1");
    lxw_format* fourDecimals = workbook_add_format(workbook);
    format_set_num_format(fourDecimals, "0.0000");
    worksheet_write_string(sheet, 0, 0, "N2", nullptr);
    worksheet_write_string(sheet, 0, 2, "ΔQ, %", nullptr);
    worksheet_write_string(sheet, 1, 0, " 2,36 & <1>", nullptr);
    worksheet_write_string(sheet, 1, 1, "две\nстроки\tи таб", nullptr);
    worksheet_write_number(sheet, 1, 2, 0.123456, fourDecimals);
    worksheet_write_string(sheet, 3, 1, "001", nullptr);
    // ASSERT ends the test here, since without a finished file the reading below would say nothing
    // about inline strings.
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    EXPECT_EQ(ReadWorkbook(streamed, std::nullopt, ','),
              (Rows{{"N2", "", "ΔQ, %"}, {" 2,36 & <1>", "две\nстроки\tи таб", "0,1235"}, {}, {"", "001"}}));

    // Wraps rows in a worksheet whose elements carry the given namespace prefix. An empty prefix
    // declares the default namespace as xmlns=, while x declares xmlns:x= and names the elements
    // x:worksheet and x:sheetData.
    const auto worksheet = [](const std::string& prefix, const std::string& rows) {
        const std::string colon = prefix.empty() ? "" : ":";
        return "<" + prefix + colon + "worksheet xmlns" + colon + prefix +
               R"(="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><)" + prefix + colon + "sheetData>" +
               rows + "</" + prefix + colon + "sheetData></" + prefix + colon + "worksheet>";
    };
    // Positions are traced in the second case: the first row has no number and is row 1, and its
    // bare cell still takes up column B. Row 4 then leaves rows 2 and 3 empty, its cell after C4
    // lands in D, and the unnumbered row after it is row 5. In the prefixed case the empty string
    // at the end adds no cell, so the row is one cell long.
    const SheetCase cases[] = {
        {"rich text as its runs together, without the phonetic guide; a shared string beside",
         {{"Лист1", worksheet("", R"(<row r="2"><c r="B2" t="inlineStr"><is><r><t>N</t></r><r><rPr><b/></rPr>)"
                                  R"(<t xml:space="preserve">2 &amp; CO&#x2082;</t></r><rPh sb="0" eb="1"><t>x</t>)"
                                  R"(</rPh></is></c><c r="C2"><v>1.5</v></c></row>)")}},
         std::nullopt,
         {{}, {"", "N2 & CO₂", "1,5"}}},
        {"cells and rows without addresses follow the ones before them",
         {{"Лист1", worksheet("", R"(<row><c t="inlineStr"><is><t>a</t></is></c><c/><c t="inlineStr"><is><t>b</t>)"
                                  R"(</is></c></row><row r="4"><c r="C4" t="inlineStr"><is><t>c</t></is></c>)"
                                  R"(<c t="inlineStr"><is><t>d</t></is></c></row><row><c t="inlineStr"><is>)"
                                  R"(<t>e</t></is></c></row>)")}},
         std::nullopt,
         {{"a", "", "b"}, {}, {}, {"", "", "c", "d"}, {"e"}}},
        {"a prefixed namespace; an empty string is no value",
         {{"Лист1", worksheet("x", R"(<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>a</x:t></x:is></x:c>)"
                                   R"(<x:c r="B1" t="inlineStr"><x:is><x:t></x:t></x:is></x:c></x:row>)")}},
         std::nullopt,
         {{"a"}}},
        {"the sheet named",
         {{"Лист1", worksheet("", R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a</t></is></c></row>)")},
          {"Лист2", worksheet("", R"(<row r="1"><c r="B1" t="inlineStr"><is><t>b</t></is></c></row>)")}},
         "Лист2",
         {{"", "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadWorkbook(FileOf("inline.xlsx", XlsxOf(c.sheets)), c.sheet, ','), c.expected);
    }
}

// A folder and a missing file both give the file system's own error. TableError is left for files
// that can be opened but whose content is refused.
TEST_F(WorkbookReader, SaysWhenTheFileCannotBeRead) {
    EXPECT_THROW(ReadWorkbook(folder_, std::nullopt, ','), std::filesystem::filesystem_error);
    EXPECT_THROW(ReadWorkbook(folder_ / "absent.xlsx", std::nullopt, ','), std::filesystem::filesystem_error);
}

// A row as LibreOffice saves it: each cell with its shown text in a paragraph beside its value.
constexpr const char* kOdsRows =
    R"(<table:table-row>)"
    R"(<table:table-cell office:value-type="string"><text:p>N2</text:p></table:table-cell>)"
    R"(<table:table-cell office:value-type="string"><text:p>Дата</text:p></table:table-cell>)"
    R"(</table:table-row><table:table-row>)"
    R"(<table:table-cell office:value-type="float" office:value="2.36"><text:p>2,36</text:p></table:table-cell>)"
    R"(<table:table-cell office:value-type="date" )"
    R"(office:date-value="2024-03-15"><text:p>15.03.24</text:p></table:table-cell>)"
    R"(<table:table-cell table:formula="of:=[.A2]*2" office:value-type="float" office:value="4.72">)"
    R"(<text:p>4,72</text:p></table:table-cell>)"
    R"(<table:table-cell table:number-columns-repeated="2"/>)"
    R"(<table:table-cell table:number-columns-repeated="2" office:value-type="float" office:value="0.1">)"
    R"(<text:p>0,1</text:p></table:table-cell>)"
    R"(<table:table-cell office:value-type="string"><text:p>плотность</text:p></table:table-cell>)"
    R"(<table:table-cell office:value-type="date" office:date-value="2024-03-15T13:45:30"/>)"
    R"(</table:table-row>)";

TEST_F(WorkbookReader, ReadsAnOds) {
    const auto file = FileOf("saved.ods", OdsOf({{"Лист1", kOdsRows}, {"Лист2", ""}}));
    // A cell's own paragraph wins over its value: the first date stays 15.03.24 as saved. The last
    // cell has no paragraph, so its text is made from the value and shows the full year and the
    // time. The repeated empty cell becomes two empty texts, and the repeated 0,1 stands twice.
    const Rows expected = {
        {"N2", "Дата"},
        {"2,36", "15.03.24", "4,72", "", "", "0,1", "0,1", "плотность", "15.03.2024 13:45:30"},
    };
    EXPECT_EQ(ReadWorkbook(file, std::nullopt, ','), expected);
    // A sheet without rows gives no rows, not one empty row.
    EXPECT_EQ(ReadWorkbook(file, "Лист2", ','), Rows{});
}

// LibreOffice saves equal rows in a row once, as repeated; the importer gives such a row once and
// then empty rows.
TEST_F(WorkbookReader, ReadsARowSavedAsRepeatedAsEveryRowItStandsFor) {
    // An empty repeats text leaves the attribute out, as for a row that stands for itself. With 3
    // and 2 the row is saved once but has to be read as three rows, each showing 2 and № 7.
    const auto row = [](const char* repeats, const char* value) {
        return std::string("<table:table-row") + (*repeats ? std::string(" table:number-rows-repeated=\"") + repeats + '"' : "") +
               R"(><table:table-cell office:value-type="float" office:value=")" + value + R"("><text:p>)" + value +
               R"(</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>№ 7</text:p>)"
               R"(</table:table-cell></table:table-row>)";
    };
    // Empty rows to the sheet's end are saved as repeated too, and stay empty.
    const std::string kEmptyToTheEnd =
        R"(<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/>)"
        R"(</table:table-row>)";
    // In the second case the first sheet repeats its row four times. If the repeats were taken
    // from the wrong sheet, the row with 1 on the second sheet would come back four times instead
    // of once.
    const SheetCase cases[] = {
        {"a repeated row between others",
         {{"Лист1", row("", "1") + row("3", "2") + row("", "3") + kEmptyToTheEnd}},
         std::nullopt,
         {{"1", "№ 7"}, {"2", "№ 7"}, {"2", "№ 7"}, {"2", "№ 7"}, {"3", "№ 7"}}},
        {"the last row repeated, on the sheet named after one with other repeats",
         {{"Лист1", row("4", "8")}, {"Лист2", row("", "1") + row("2", "2")}},
         "Лист2",
         {{"1", "№ 7"}, {"2", "№ 7"}, {"2", "№ 7"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadWorkbook(FileOf("repeated.ods", OdsOf(c.sheets)), c.sheet, ','), c.expected);
    }
    try {
        // One saved row stands for 1000000 rows of 10 cells, ten million cells in all. The reader
        // has to refuse it with WorkbookTooLarge instead of filling that many texts.
        const std::string kWideRow =
            R"(<table:table-row table:number-rows-repeated="1000000"><table:table-cell )"
            R"(table:number-columns-repeated="10" office:value-type="float" office:value="1"/></table:table-row>)";
        ReadWorkbook(FileOf("many.ods", OdsOf({{"Лист1", kWideRow}})), std::nullopt, ',');
        FAIL() << "a few bytes standing for millions of cells";
    } catch (const TableError& error) {
        EXPECT_EQ(error.kind, TableError::Kind::WorkbookTooLarge);
        EXPECT_EQ(error.detail, "");
    }
}

// LibreOffice saves a space that begins a paragraph or follows another as <text:s/>, a tab and a
// line break as elements of their own, and each line of a cell as a paragraph; the importer drops
// those elements, and a text must come back as it was typed.
TEST_F(WorkbookReader, ReadsAnOdsTextWithItsSpacesTabsAndLines) {
    // The repeat attribute is written even for a single cell, where 1 means the same as no
    // attribute.
    const auto cell = [](const std::string& paragraphs, const char* columns = "1") {
        return std::string(R"(<table:table-cell table:number-columns-repeated=")") + columns +
               R"(" office:value-type="string">)" + paragraphs + "</table:table-cell>";
    };
    const auto row = [](const std::string& cells, const char* repeats = "1") {
        return std::string(R"(<table:table-row table:number-rows-repeated=")") + repeats + R"(">)" + cells +
               "</table:table-row>";
    };
    // Plain and counted spaces add up: in the second case one typed space and a count of 2 make
    // the three between x and y. Paragraphs are joined by a line break, so the third case has one
    // break from the element and one from the second paragraph. In the fifth, the two repeated
    // empty rows and the two empty cells have to be counted, or the restored texts would land in
    // the wrong row or column.
    const SheetCase cases[] = {
        {"a space before and after",
         {{"Лист1", row(cell("<text:p><text:s/>5 </text:p>"))}}, std::nullopt, {{" 5 "}}},
        {"spaces counted, within a text and as all of it",
         {{"Лист1", row(cell(R"(<text:p>x <text:s text:c="2"/>y</text:p>)") +
                        cell(R"(<text:p><text:s text:c="3"/></text:p>)"))}},
         std::nullopt,
         {{"x   y", "   "}}},
        {"a tab, a line break and a second paragraph",
         {{"Лист1", row(cell("<text:p>a<text:tab/>b<text:line-break/>c</text:p><text:p><text:s/>d</text:p>"))}},
         std::nullopt,
         {{"a\tb\nc\n d"}}},
        {"spaces within a styled span and a link, a note left out",
         {{"Лист1", row(cell(R"(<text:p>N<text:span text:style-name="T1"><text:s/>2</text:span>)"
                             R"(<text:a><text:s/>&amp;</text:a></text:p>)"
                             "<office:annotation><text:p>note<text:s/></text:p></office:annotation>"))}},
         std::nullopt,
         {{"N 2 &"}}},
        {"repeated cells and rows after empty ones",
         {{"Лист1", row("<table:table-cell/>", "2") +
                        row(R"(<table:table-cell table:number-columns-repeated="2"/>)" +
                                cell("<text:p><text:s/>a</text:p>", "2") + cell("<text:p>b</text:p>"),
                            "2") +
                        row(cell("<text:p>c<text:s/></text:p>"))}},
         std::nullopt,
         {{}, {}, {"", "", " a", " a", "b"}, {"", "", " a", " a", "b"}, {"c "}}},
        {"the sheet named, after one with spaces of its own",
         {{"Лист1", row(cell("<text:p><text:s/>x</text:p>"))},
          {"Лист2", row("<table:table-cell/>" + cell("<text:p><text:s/>y</text:p>"))}},
         "Лист2",
         {{"", " y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadWorkbook(FileOf("spaces.ods", OdsOf(c.sheets)), c.sheet, ','), c.expected);
    }
}

// One saved cell that claims the given number of columns. The count is a text, so it can be larger
// than a sheet could hold.
std::string WideOdsRow(const char* repeats) {
    return std::string(R"(<table:table-row><table:table-cell table:number-columns-repeated=")") + repeats +
           R"(" office:value-type="float" office:value="1"><text:p>1</text:p></table:table-cell></table:table-row>)";
}

// A cell of counted spaces, repeated across and down. The characters it stands for are the product
// of the three numbers: 1000 columns of 300000 spaces are 300 million, and 1000 rows of a million
// are a billion.
std::string SpacesOdsRow(const char* columns, const char* spaces, const char* rows = "1") {
    return std::string(R"(<table:table-row table:number-rows-repeated=")") + rows +
           R"("><table:table-cell table:number-columns-repeated=")" + columns +
           R"(" office:value-type="string"><text:p><text:s text:c=")" + spaces +
           R"("/></text:p></table:table-cell></table:table-row>)";
}

// A sheet of 5000 rows, each of the one cell `cell`, its row number put for '%'.
std::string SparseSheet(const std::string& cell) {
    std::string rows;
    for (int row = 1; row <= 5000; ++row) {
        const std::string number = std::to_string(row);
        std::string placed = cell;
        // The mark has to occur in the cell, because replace throws when find returns npos. Row 7
        // turns AMJ% into AMJ7, so the address agrees with the row it is in.
        placed.replace(placed.find('%'), 1, number);
        rows += "<row r=\"" + number + "\">" + placed + "</row>";
    }
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows +
           "</sheetData></worksheet>";
}

TEST_F(WorkbookReader, RefusesHostileWorkbooksWithTheirReason) {
    // The bytes of a good workbook, to be cut short below. Half of it has lost whole parts.
    // Without its last 30 bytes the ZIP has lost its closing record, which is at least 22 bytes
    // long and stands at the very end.
    const std::string xlsx = [this] {
        std::ifstream in(SavedXlsx(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const struct {
        const char* name;
        std::string bytes;
        TableError::Kind kind;
        std::string detail;
        // The row at fault, counted from 1, or 0 when the refusal concerns the file as a whole. In
        // endless.ods an empty row comes first, so the wide one is row 2.
        std::size_t line;
    } cases[] = {
        {"empty.xlsx", "", TableError::Kind::NotWorkbook, "", 0},
        {"image.xlsx", "\x89PNG\r\n\x1a\n" + std::string(100, '\0'), TableError::Kind::NotWorkbook, "", 0},
        {"half.xlsx", xlsx.substr(0, xlsx.size() / 2), TableError::Kind::DamagedWorkbook, "", 0},
        {"cut.xlsx", xlsx.substr(0, xlsx.size() - 30), TableError::Kind::DamagedWorkbook, "", 0},
        {"text.xlsx", ZipOf({{"notes.txt", "N2;CO2", {}}}), TableError::Kind::NotWorkbook, "ZIP", 0},
        // A sheet of zeros that inflates to 4 GB, and parts that pass the bound only together.
        {"bomb.xlsx",
         ZipOf({{"[Content_Types].xml", "<Types/>", {}}, {"xl/worksheets/sheet1.xml", "<a/>", 0xfffffff0u}}),
         TableError::Kind::WorkbookTooLarge, "xl/worksheets/sheet1.xml", 0},
        {"parts.xlsx",
         ZipOf({{"[Content_Types].xml", "<Types/>", {}},
                {"a.xml", "<a/>", static_cast<std::uint32_t>(kMostWorkbookPartBytes)},
                {"b.xml", "<a/>", static_cast<std::uint32_t>(kMostWorkbookPartBytes)},
                {"c.xml", "<a/>", 1}}),
         TableError::Kind::WorkbookTooLarge, "", 0},
        {"nosheet.xlsx", XlsxOf({}), TableError::Kind::NoSheet, "", 0},
        {"nosheet.ods", OdsOf({}), TableError::Kind::NoSheet, "", 0},
        {"wide.ods", OdsOf({{"Лист1", WideOdsRow("10000")}}), TableError::Kind::TooManyColumns, "", 1},
        {"endless.ods", OdsOf({{"Лист1", "<table:table-row/>" + WideOdsRow("2000000000")}}),
         TableError::Kind::TooManyColumns, "", 2},
        // Spaces are saved counted, so a few bytes can ask for more than memory holds.
        {"spaces.ods", OdsOf({{"Лист1", SpacesOdsRow("1", "4000000000")}}), TableError::Kind::WorkbookTooLarge, "", 0},
        {"widespaces.ods", OdsOf({{"Лист1", SpacesOdsRow("1000", "300000")}}), TableError::Kind::WorkbookTooLarge,
         "", 0},
        {"longrows.ods", OdsOf({{"Лист1", SpacesOdsRow("1", "1000000", "1000")}}),
         TableError::Kind::WorkbookTooLarge, "", 0},
        {"far.xlsx",
         XlsxOf({{"Лист1", R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                                 R"(<sheetData><row r="3"><c r="AMJ3" t="inlineStr"><is><t>1024th</t></is></c>)"
                                 R"(<c r="AMK3" t="inlineStr"><is><t>beyond</t></is></c></row></sheetData>)"
                                 R"(</worksheet>)"}}),
         TableError::Kind::TooManyColumns, "", 3},
        // Values far along a few thousand rows would make each row a thousand cells wide.
        {"sparse.xlsx", XlsxOf({{"Лист1", SparseSheet(R"(<c r="AMJ%" t="inlineStr"><is><t>x</t></is></c>)")}}),
         TableError::Kind::WorkbookTooLarge, "", 0},
        {"sparsenumbers.xlsx", XlsxOf({{"Лист1", SparseSheet(R"(<c r="AMJ%"><v>1</v></c>)")}}),
         TableError::Kind::WorkbookTooLarge, "", 0},
        {"spacesbeyond.ods", OdsOf({{"Лист1", SpacesOdsRow("2000", "1")}}), TableError::Kind::TooManyColumns, "", 1},
    };
    // The widest column allowed is AMJ, the 1024th: 1 × 676 + 13 × 26 + 10. In far.xlsx the cell
    // there is accepted and AMK beside it is refused. The sparse sheets keep to that width, but
    // 5000 rows of 1024 cells would be 5120000 cells, so they are refused for their size instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadWorkbook(FileOf(c.name, c.bytes), std::nullopt, ',');
            // Reached when nothing was thrown. The loop goes on to the next file, whereas an
            // exception of another type would leave the test.
            ADD_FAILURE() << "read";
        } catch (const TableError& error) {
            EXPECT_EQ(error.kind, c.kind);
            EXPECT_EQ(error.detail, c.detail);
            EXPECT_EQ(error.line, c.line);
        }
    }
}

}  // namespace
}  // namespace table
