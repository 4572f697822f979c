// Any count of threads writes what one thread writes, byte for byte.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/batch.h"
#include "run_deltaq.h"

namespace cli {
namespace {

using test::Join;
using test::kChangedComposition;

// Cases of every kind in one batch, many times over so that the threads finish them out of order.
std::string MixedCases(int rounds) {
    std::string cases;
    for (int round = 0; round < rounds; ++round) {
        cases += "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"
                 "-30;-273,15;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"  // a fault
                 "# a comment\n"
                 "-300;-300;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"    // no corner accepted
                 "-30;40;300;500;100;0,12;1,01;0,6833;;;\n"               // invalid input
                 "-40;20;100;10000;100;2,36;0,43;0,6991;4,77;3,44;0,7311\n"
                 "-30;40\n";
    }
    return cases;
}

// The same kinds of case as rows of a table under a header, with a label column for the chart.
std::string MixedRows(int rounds) {
    std::string rows = "Счетчик;T1Edit;T2Edit;P1Edit;P2Edit;PaEdit;N2Edit;CO2Edit;RoEdit;NewN2Edit;NewCO2Edit;NewRoEdit\n";
    for (int round = 0; round < rounds; ++round) {
        const std::string label = "№ " + std::to_string(round);
        rows += label + ";-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n" +
                label + ";-30;-273,15;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n" +  // a fault
                label + ";-300;-300;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n" +    // no corner accepted
                label + ";-30;40;300;500;100;0,12;1,01;0,6833;;;\n" +               // invalid input
                label + ";-40;20;100;10000;100;2,36;0,43;0,6991;4,77;3,44;0,7311\n" +
                label + ";-30;40\n";                                                // a short record
    }
    return rows;
}

std::string FileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CliJobs, EveryCountOfThreadsWritesTheSameBytes) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string input;
        bool chart = false;  // also compare the chart the run writes
        test::Output output = test::Output::Captured;
    };
    const Case kCases[] = {
        {"a scan with faulted and negative-Z1 points",
         Join({"--sep", ",", "--scan", "37x23", "T1Edit=-333,15", "T2Edit=-213,15", "P1Edit=0"}, kChangedComposition),
         ""},
        {"a scan whose points all tie", {"--scan", "41x9", "NewN2Edit=0,12", "NewCO2Edit=1,01", "NewRoEdit=0,6833"}, ""},
        {"a map on standard output", Join({"--sep", ",", "--map", "-", "T2Edit=-273,15"}, kChangedComposition), ""},
        {"a batch of every kind of line", {"--batch", "--sep", ","}, MixedCases(200)},
        {"a scanning batch", {"--batch", "--sep", ",", "--scan", "7x5"}, MixedCases(20)},
        {"a batch with a line too long among the cases", {"--batch", "--sep", ","},
         MixedCases(3) + std::string(kMostBatchLineBytes + 1, ';') + "\n" + MixedCases(3)},
        {"a batch ended by a NUL byte", {"--batch", "--sep", ","}, MixedCases(50) + '\0' + MixedCases(1)},
        {"a table with every kind of row", {"--table", "-", "--sep", ","}, MixedRows(200)},
        {"a table whose last record is cut short", {"--table", "-", "--sep", ","}, MixedRows(200) + "№;\"-30;40\n"},
        {"a table and its chart", {"--table", "-", "--sep", ","}, MixedRows(20), true},
        {"a table to a full disk", {"--table", "-", "--sep", ","}, MixedRows(200), false, test::Output::DevFull},
    };
    // Named anew for each run of the test, which other builds may run beside this one.
    const std::filesystem::path chartFile =
        std::filesystem::temp_directory_path() / ("deltaq-jobs-chart-" + std::to_string(std::random_device{}()) + ".svg");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        if (!test::OutputAvailable(c.output)) {
            continue;
        }
        const auto run = [&](const char* jobs) {
            std::vector<std::string> arguments = Join({"--jobs", jobs}, c.arguments);
            if (c.chart) {
                std::filesystem::remove(chartFile);
                arguments = Join(arguments, {"--chart", chartFile.string()});
            }
            return test::RunDeltaq(arguments, c.input, c.output);
        };
        const test::Finished one = run("1");
        ASSERT_FALSE(one.out.empty() && one.err.empty());
        const std::string oneChart = c.chart ? FileContents(chartFile) : "";
        for (const char* jobs : {"2", "4", "13"}) {
            SCOPED_TRACE(jobs);
            const test::Finished many = run(jobs);
            EXPECT_EQ(many.out, one.out);
            EXPECT_EQ(many.err, one.err);
            EXPECT_EQ(many.status, one.status);
            if (c.chart) {
                EXPECT_EQ(FileContents(chartFile), oneChart);
            }
        }
    }
    std::filesystem::remove(chartFile);
}

}  // namespace
}  // namespace cli
