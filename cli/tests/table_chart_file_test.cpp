// deltaq --table … --chart FILE: the chart of the table's rows, written only when the table was read.
// POSIX only, as the chart is read back with Qt's XML reader.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <stdlib.h>

#include "cli/exit_status.h"
#include "map/tests/svg_reader.h"
#include "run_deltaq.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// A folder of its own for the test, removed with everything in it.
class ChartFolder {
public:
    ChartFolder() {
        std::string pattern = (fs::temp_directory_path() / "deltaq-chart-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) == nullptr ? fs::path() : fs::path(pattern);
    }
    ~ChartFolder() { fs::remove_all(path_); }
    ChartFolder(const ChartFolder&) = delete;
    ChartFolder& operator=(const ChartFolder&) = delete;

    fs::path Write(const std::string& name, const std::string& contents) const {
        std::ofstream(path_ / name, std::ios::binary) << contents;
        return path_ / name;
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

std::string ChartFileContents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(CliTableChart, TheChartShowsEachRowByItsLabelAndTheMaximumAsTheTableWritesIt) {
    struct Case {
        const char* what;
        std::string table;
        std::vector<std::string> rowAxis;  // the row labels, then the axis title
        std::vector<std::string> maximum;
        int status;
    };
    const Case kCases[] = {
        {"a date column and a row without results",
         "Дата;NewN2Edit;NewCO2Edit;NewRoEdit\r\n01.2024;1,5;2;0,72\r\n02.2024;1,6;2,1;0,73\r\n"
         "03.2024;x;2;0,72\r\n04.2024;1,2;1,8;0,71\r\n",
         {"01.2024", "02.2024", "03.2024", "04.2024", "Дата"}, {"макс.", "0.1318"}, kExitInputError},
        {"no label column: the rows' numbers",
         "NewN2Edit,NewCO2Edit,NewRoEdit\n1.5,2,0.72\n1.2,1.8,0.71\n",
         {"1", "2", "Строка таблицы"}, {"макс.", "0.0894"}, kExitResults},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const ChartFolder folder;
        const fs::path table = folder.Write("table.csv", c.table);
        const fs::path chart = folder.Path() / "chart.svg";
        const test::Finished finished = test::RunDeltaq({"--table", table.string(), "--chart", chart.string()});
        EXPECT_EQ(finished.err, "");
        EXPECT_EQ(finished.status, c.status);
        const map::test::SvgDocument svg = map::test::ReadSvg(ChartFileContents(chart));
        ASSERT_EQ(svg.error, "");
        EXPECT_EQ(svg.TextsIn("row-axis"), c.rowAxis);
        EXPECT_EQ(svg.TextsIn("maximum"), c.maximum);
    }
}

TEST(CliTableChart, NoChartIsWrittenForWhatIsNoTableAndAFailedOneIsReported) {
    const ChartFolder folder;
    const fs::path empty = folder.Write("empty.csv", "");
    const fs::path table = folder.Write("table.csv", "NewN2Edit;NewCO2Edit;NewRoEdit\n1,5;2;0,72\n");
    const fs::path chart = folder.Path() / "chart.svg";

    const test::Finished notTable = test::RunDeltaq({"--table", empty.string(), "--chart", chart.string()});
    EXPECT_EQ(notTable.status, kExitIoError);
    EXPECT_FALSE(fs::exists(chart));

    const std::string missing = (folder.Path() / "missing" / "chart.svg").string();
    const test::Finished unwritable = test::RunDeltaq({"--table", table.string(), "--chart", missing});
    EXPECT_EQ(unwritable.status, kExitCannotWrite);
    EXPECT_EQ(unwritable.err, "deltaq: cannot write the chart to '" + missing + "': No such file or directory\n");
    EXPECT_NE(unwritable.out.find("0.0894"), std::string::npos);  // the table itself came out
}

}  // namespace
}  // namespace cli
