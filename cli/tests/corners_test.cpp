#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "run_deltaq.h"

namespace cli {
namespace {

// The numbers of the table are read back as the x87's `long double`, this test's oracle: where long
// double is another format, the 64-bit ARM build's table is compared with the x86 one's instead.
#if LDBL_MANT_DIG == 64

const std::string kHeader = "corner\tT_K\tp_kPa\tZ1\tZ2\td\taccepted";

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

long double ReadBack(const std::string& text) {
    return std::strtold(text.c_str(), nullptr);
}

std::string Hex(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", value);
    return text;
}

// C's %.20Le form: an optional "-", one digit, ".", twenty digits, "e", a sign and two to four digits.
bool IsTwentyOneDigitExponentForm(std::string_view text) {
    const auto digits = [&text](std::size_t from, std::size_t count) {
        return text.size() >= from + count &&
               std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                           text.begin() + static_cast<std::ptrdiff_t>(from + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    return text.size() >= 26 && text.size() <= 28 && digits(0, 1) && text[1] == '.' && digits(2, 20) &&
           text[22] == 'e' && (text[23] == '+' || text[23] == '-') && digits(24, text.size() - 24);
}

TEST(CliCorners, ExactTableAfterTheUsualOutput) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::string> linesBeforeTable;
        std::vector<std::string> cornersAccepted;  // corner name and accepted column, in order
        std::string err;
        int status;
    };
    const Case kCases[] = {
        {"worked example",
         {"--corners", "--sep", ",", "NewN2Edit=1,5", "NewCO2Edit=2", "NewRoEdit=0,72"},
         {"ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа."},
         {"T1P1\t1", "T1P2\t1", "T2P1\t0", "T2P2\t0"},
         "",
         0},
        {"corners before a fault at (T2,P1)",
         {"--corners", "--trace", "--sep", ",", "T2Edit=-273,15", "NewN2Edit=1,5", "NewCO2Edit=2", "NewRoEdit=0,72"},
         {"DeltaQEdit=0,0576", "TEdit=-30", "PEdit=300", "DeltaQEdit=0,0894", "TEdit=-30", "PEdit=500"},
         {"T1P1\t1", "T1P2\t1"},
         "Floating point division by zero.\n",
         2},
        {"no corner accepted",
         {"--corners", "T1Edit=-300", "T2Edit=-300", "NewN2Edit=1,5", "NewCO2Edit=2", "NewRoEdit=0,72"},
         {},
         {"T1P1\t0", "T1P2\t0", "T2P1\t0", "T2P2\t0"},
         "Введите данные для расчета!\n",
         1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::Finished finished = test::RunDeltaq(c.arguments);
        EXPECT_EQ(finished.err, c.err);
        EXPECT_EQ(finished.status, c.status);

        const std::vector<std::string> lines = Split(finished.out, '\n');
        const std::size_t header = c.linesBeforeTable.size();
        ASSERT_EQ(lines.size(), header + 1 + c.cornersAccepted.size()) << finished.out;
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(header)),
                  c.linesBeforeTable);
        EXPECT_EQ(lines[header], kHeader);
        for (std::size_t k = 0; k < c.cornersAccepted.size(); ++k) {
            const std::vector<std::string> columns = Split(lines[header + 1 + k], '\t');
            ASSERT_EQ(columns.size(), 7u) << lines[header + 1 + k];
            EXPECT_EQ(columns[0] + "\t" + columns[6], c.cornersAccepted[k]);
            for (std::size_t column = 1; column <= 5; ++column) {
                EXPECT_TRUE(IsTwentyOneDigitExponentForm(columns[column])) << columns[column];
            }
            const long double z1 = ReadBack(columns[3]);
            const long double z2 = ReadBack(columns[4]);
            EXPECT_EQ(Hex(ReadBack(columns[5])), Hex(std::fabs(z1 - z2) / z1)) << lines[header + 1 + k];
        }
    }
}

TEST(CliCorners, TemperatureAndPressureReadBackToTheirBits) {
    const test::Finished finished =
        test::RunDeltaq({"--corners", "NewN2Edit=1.5", "NewCO2Edit=2", "NewRoEdit=0.72", "T2Edit=40.05"});
    const std::vector<std::string> lines = Split(finished.out, '\n');
    ASSERT_EQ(lines.size(), 6u) << finished.out;
    struct Expected {
        long double T, p;
    };
    const Expected kCorners[] = {{-30 + 273.15L, 400}, {-30 + 273.15L, 600}, {40.05L + 273.15L, 400},
                                 {40.05L + 273.15L, 600}};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::vector<std::string> columns = Split(lines[2 + k], '\t');
        ASSERT_EQ(columns.size(), 7u) << lines[2 + k];
        EXPECT_EQ(Hex(ReadBack(columns[1])), Hex(kCorners[k].T)) << columns[1];
        EXPECT_EQ(Hex(ReadBack(columns[2])), Hex(kCorners[k].p)) << columns[2];
    }
}
#endif

}  // namespace
}  // namespace cli
