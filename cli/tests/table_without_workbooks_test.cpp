// deltaq built without the workbook libraries (Windows, other processors): a workbook in or out is
// refused with what this deltaq reads, and nothing is written.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/exit_status.h"
#include "run_deltaq.h"

namespace cli {
namespace {

TEST(CliTableWithoutWorkbooks, AWorkbookInOrOutIsRefusedWithWhatThisDeltaqReads) {
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string input;
        std::string err;
        int status;
    } kCases[] = {
        {"a workbook in", {"--table", "-"}, std::string("PK\x03\x04\x14\0\0\0", 8),
         "deltaq: table on standard input: a workbook, and this deltaq reads and writes CSV tables only\n",
         kExitIoError},
        {"a workbook out", {"--table", "-", "--output", "results.XLSX"}, "N2;CO2\n1;2\n",
         "deltaq: cannot write the table to 'results.XLSX': this deltaq reads and writes CSV tables only\n",
         kExitCannotWrite},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::Finished run = test::RunDeltaq(c.arguments, c.input);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
    }
}

}  // namespace
}  // namespace cli
