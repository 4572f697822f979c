// Workbooks through deltaq --table, XLSX as libxlsxwriter saves it and ODS as a spreadsheet saves
// it, the results read back with the table layer's own workbook reader. Built where deltaq reads
// workbooks.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <stdlib.h>

#include "cli/exit_status.h"
#include "run_deltaq.h"
#include "table/tests/zip_fixture.h"
#include "table/workbook_reader.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

const std::string kInputErrorMessage = "Введите данные для расчета!";

// A folder of its own for the test, removed with everything in it.
class WorkbookFolder {
public:
    WorkbookFolder() {
        std::string pattern = (fs::temp_directory_path() / "deltaq-workbook-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) == nullptr ? fs::path() : fs::path(pattern);
    }
    ~WorkbookFolder() { fs::remove_all(path_); }
    WorkbookFolder(const WorkbookFolder&) = delete;
    WorkbookFolder& operator=(const WorkbookFolder&) = delete;

    std::string Write(const std::string& name, const std::string& contents) const {
        std::ofstream(path_ / name, std::ios::binary) << contents;
        return (path_ / name).string();
    }
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A monthly table as a spreadsheet keeps it: a date, the changed composition as numbers (one of
// them in a format of two decimals), a meter's number as text, a row with a text where a number
// belongs, on the sheet "Анализы" after another one.
std::string MonthlyXlsx(const WorkbookFolder& folder) {
    const std::string file = folder.Path("monthly.xlsx");
    lxw_workbook* workbook = workbook_new(file.c_str());
    workbook_add_worksheet(workbook, "Титул");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Анализы");
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* twoDecimals = workbook_add_format(workbook);
    format_set_num_format(twoDecimals, "0.00");
    const char* const header[] = {"Дата", "Счетчик", "N2 изм", "CO2 изм", "ρ изм"};
    for (lxw_col_t c = 0; c < 5; ++c) worksheet_write_string(sheet, 0, c, header[c], nullptr);
    lxw_datetime may = {2026, 5, 1, 0, 0, 0};
    worksheet_write_datetime(sheet, 1, 0, &may, date);
    worksheet_write_string(sheet, 1, 1, "№ 7", nullptr);
    worksheet_write_number(sheet, 1, 2, 1.5, nullptr);
    worksheet_write_number(sheet, 1, 3, 2, twoDecimals);
    worksheet_write_number(sheet, 1, 4, 0.72, nullptr);
    lxw_datetime june = {2026, 6, 1, 0, 0, 0};
    worksheet_write_datetime(sheet, 3, 0, &june, date);  // after an empty row, which is no case
    worksheet_write_string(sheet, 3, 1, "№ 7", nullptr);
    worksheet_write_string(sheet, 3, 2, "x", nullptr);
    worksheet_write_number(sheet, 3, 3, 2, nullptr);
    worksheet_write_number(sheet, 3, 4, 0.72, nullptr);
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return Contents(file);
}

// The same kind of table as LibreOffice saves an ODS: each number with its shown text, which the
// reader leaves for the shortest text of the number.
std::string MonthlyOds() {
    const auto cell = [](const std::string& value, const std::string& shown) {
        return R"(<table:table-cell office:value-type="float" office:value=")" + value + R"("><text:p>)" + shown +
               "</text:p></table:table-cell>";
    };
    const auto text = [](const std::string& shown) {
        return R"(<table:table-cell office:value-type="string"><text:p>)" + shown + "</text:p></table:table-cell>";
    };
    const std::string rows = "<table:table-row>" + text("Месяц") + text("NewN2Edit") + text("NewCO2Edit") +
                             text("NewRoEdit") + "</table:table-row><table:table-row>" + text("май") +
                             cell("1.5", "1,5") + cell("2", "2,00") + cell("0.72", "0,72") + "</table:table-row>";
    return table::test::OdsOf({{"Лист1", rows}});
}

TEST(CliTableWorkbook, AWorkbookComesBackWithItsResultsAsAWorkbookOrAsCsv) {
    const WorkbookFolder folder;
    const std::string xlsx = MonthlyXlsx(folder);
    const std::vector<std::string> kResults = {"0,0894", "-30", "500", ""};
    const std::vector<std::string> kNoResults = {"", "", "", kInputErrorMessage};
    const std::string kResultHeader = ";ΔQ, %;t, °C;p, кПа;Сообщение\r\n";
    const std::string kOdsAsCsv =
        "\xEF\xBB\xBFМесяц;NewN2Edit;NewCO2Edit;NewRoEdit" + kResultHeader + "май;1,5;2;0,72;0,0894;-30;500;\r\n";
    struct Case {
        const char* what;
        std::string input;
        std::vector<std::string> arguments;  // after --sep , --table FILE; --output FILE last, where given
        Rows written;                        // the rows of the output file read back, workbook or CSV
        std::vector<std::string> numbers;    // the first row's cells read back with '.' for the decimal separator
        std::string out;                     // standard output
        int status;
    };
    const Case kCases[] = {
        {"XLSX to XLSX: the sheet named, the empty row left out, the inputs as they were shown",
         xlsx,
         {"--sheet", "Анализы", "--output", folder.Path("monthly-dq.XLSX")},
         {{"Дата", "Счетчик", "N2 изм", "CO2 изм", "ρ изм", "ΔQ, %", "t, °C", "p, кПа", "Сообщение"},
          {"01.05.2026", "№ 7", "1,5", "2,00", "0,72", "0,0894", "-30", "500"},
          {"01.06.2026", "№ 7", "x", "2", "0,72", "", "", "", kInputErrorMessage}},
         {"01.05.2026", "№ 7", "1,5", "2,00", "0,72", "0.0894", "-30", "500"},
         "",
         kExitInputError},
        {"CSV to XLSX",
         "Месяц;N2 изм;CO2 изм;ρ изм\nмай;1,5;2;0,72\n",
         {"--output", folder.Path("from-csv.xlsx")},
         {{"Месяц", "N2 изм", "CO2 изм", "ρ изм", "ΔQ, %", "t, °C", "p, кПа", "Сообщение"},
          {"май", "1,5", "2", "0,72", "0,0894", "-30", "500"}},
         {"май", "1,5", "2", "0,72", "0.0894", "-30", "500"},
         "",
         kExitResults},
        {"ODS to standard output: CSV as the page saves it", MonthlyOds(), {}, {}, {}, kOdsAsCsv, kExitResults},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string input = folder.Write("input", c.input);
        const test::Finished run = test::RunDeltaq(test::Join({"--sep", ",", "--table", input}, c.arguments));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        if (!c.written.empty()) {
            const std::string output = c.arguments.back();
            EXPECT_EQ(table::ReadWorkbook(output, std::nullopt, ','), c.written);
            // ΔQ, t and p are numbers, ΔQ in four decimals; the inputs are the texts they were.
            EXPECT_EQ(table::ReadWorkbook(output, std::nullopt, '.').at(1), c.numbers);
        }
    }
    // To a .csv file, from standard input: the same CSV as to standard output.
    const std::string csv = folder.Path("monthly-dq.csv");
    const test::Finished toFile = test::RunDeltaq({"--sep", ",", "--table", "-", "--output", csv}, MonthlyOds());
    EXPECT_EQ(toFile.status, kExitResults);
    EXPECT_EQ(Contents(csv), kOdsAsCsv);
}

TEST(CliTableWorkbook, AWorkbookThatCannotBeReadIsToldAndTheOutputFileStaysAsItWas) {
    const WorkbookFolder folder;
    const std::string xlsx = MonthlyXlsx(folder);
    // A sheet of zeros that would inflate to 4 GB.
    const std::string bomb = table::test::ZipOf(
        {{"[Content_Types].xml", "<Types/>", {}}, {"xl/worksheets/sheet1.xml", "<a/>", 0xfffffff0u}});
    const struct {
        const char* what;
        std::string input;
        std::vector<std::string> arguments;  // before --output FILE
        std::string err;                     // after "deltaq: table 'FILE': "
    } kCases[] = {
        {"a zip bomb", bomb, {}, "its part xl/worksheets/sheet1.xml would inflate to more than 256 MB"},
        {"a workbook cut short", xlsx.substr(0, xlsx.size() / 2), {}, "the workbook is cut short or damaged"},
        {"a sheet it does not have", xlsx, {"--sheet", "Июль"},
         "no sheet of that name; the workbook has \"Титул\", \"Анализы\""},
        {"a sheet of a CSV", "N2;CO2\n1;2\n", {"--sheet", "Анализы"},
         "a CSV table, which has no sheets to pick with --sheet"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string input = folder.Write("input", c.input);
        const std::string output = folder.Write("old.xlsx", "the last month's results");
        const test::Finished run =
            test::RunDeltaq(test::Join(test::Join({"--table", input}, c.arguments), {"--output", output}));
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "deltaq: table '" + input + "': " + c.err + "\n");
        EXPECT_EQ(run.status, kExitIoError);
        EXPECT_EQ(Contents(output), "the last month's results");
    }
    const std::string missing = folder.Path("missing/results.xlsx");
    const test::Finished unwritable = test::RunDeltaq({"--table", "-", "--sheet", "Анализы", "--output", missing}, xlsx);
    EXPECT_EQ(unwritable.err, "deltaq: cannot write the table to '" + missing + "': No such file or directory\n");
    EXPECT_EQ(unwritable.status, kExitCannotWrite);
}

}  // namespace
}  // namespace cli
