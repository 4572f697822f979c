// The manual pages are written by hand in two languages; these tests keep them to the program's own
// facts: the input fields in their order with their default texts, the scan's limits and the exit
// statuses.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/cp1251.h"
#include "calc/fields.h"
#include "calc/range_scan.h"
#include "cli/exit_status.h"
#include "map/range_map.h"

namespace cli {
namespace {

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A text as a roff source writes it: a minus is \-.
std::string Roff(const std::string& text) {
    std::string roff;
    for (const char c : text) {
        roff += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return roff;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ManualPages, StateTheFieldsLimitsAndExitStatusesOfTheProgram) {
    for (const char* page : {"deltaq.1.in", "deltaq.ru.1.in"}) {
        SCOPED_TRACE(page);
        const std::vector<std::string> lines = LinesOf(std::string(DELTAQ_PACKAGING_DIR) + "/" + page);
        ASSERT_FALSE(lines.empty());

        // The table's rows: name, default text, meaning, tab-separated.
        std::vector<std::string> rows;
        for (const std::string& line : lines) {
            const std::size_t tab = line.find('\t');
            if (tab != std::string::npos && calc::FindField(line.substr(0, tab)) != nullptr) {
                rows.push_back(line.substr(0, line.find('\t', tab + 1)));  // the name and the default text
            }
        }
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
            expected.push_back(std::string(calc::kFields[i].name) + "\t" +
                               Roff(calc::Cp1251ToUtf8(calc::kFields[i].text)));
        }
        EXPECT_EQ(rows, expected);

        EXPECT_TRUE(Has(lines, std::to_string(calc::kMostScanPoints)));
        const std::string grid = std::to_string(map::kDefaultMapPoints);
        EXPECT_TRUE(Has(lines, grid + " by " + grid) || Has(lines, grid + " на " + grid));
        for (const int status : {kExitResults, kExitInputError, kExitFault, kExitUsage, kExitCannotWrite, kExitIoError}) {
            EXPECT_TRUE(Has(lines, ".B " + std::to_string(status))) << status;
        }
    }
}

}  // namespace
}  // namespace cli
