/*
 * Runs deltaq's batch mode on whole inputs and compares the complete output, the error stream and
 * the exit status. One table of cases covers line ends, encodings, length limits and malformed
 * lines. Utf16 turns a single text into both byte orders, so the two encodings are held to the
 * same expected lines.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "cli/batch.h"
#include "run_deltaq.h"

namespace cli {
namespace {

// The bytes of `text` in UTF-16, little- or big-endian, as Windows PowerShell writes a file.
std::string Utf16(std::u16string_view text, bool littleEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        // Units are split without any check, so a lone surrogate reaches the program unchanged.
        // U+FEFF becomes FF FE in little-endian order and FE FF in big-endian.
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

const std::u16string_view kUtf16Cases =
    u"\uFEFF-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\r\n"
    u"-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;\xD800\r\n"  // a lone surrogate: no number
    u"-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\r\n";

TEST(CliBatch, OneLinePerCaseWithTheExitStatusOfTheWorstCase) {
    struct Case {
        const char* what;
        std::string input;
        std::string out;
        int status;
    };
    const Case kCases[] = {
        {"every kind of line",
         "# T1;T2;P1;P2;Pa;N2;CO2;Ro;NewN2;NewCO2;NewRo\n"
         "\n"
         "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\r\n"
         "20;20;300;300;100;0,12;1,01;0,6833;1,5;2;0,72\n"
         "-30;40;300;500;100;0,12;1,01;0,6833;;;\n"
         "-30;40;300;500;100\n"
         "\r\n"
         "-30;-273,15;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"
         "-300;-300;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"
         "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72;\n"
         "40;-30;300;500;100;0.12;1.01;0.6833;1.5;2;0.72",
         "ok;0,0894;-30;500\n"
         "ok;0,0282;20;300\n"
         "error;line 5: Введите данные для расчета!\n"
         "error;line 6: expected 11 fields, found 5\n"
         "fault;Floating point division by zero.\n"
         "error;line 9: Введите данные для расчета!\n"
         "error;line 10: expected 11 fields, found 12\n"
         "ok;0,0894;-30;500\n",
         1},
        {"a byte-order mark before the first case",
         "\xEF\xBB\xBF-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"
         "\xEF\xBB\xBF-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n",
         "ok;0,0894;-30;500\n"
         "error;line 2: Введите данные для расчета!\n",
         1},
        {"UTF-16, little-endian", Utf16(kUtf16Cases, true),
         "ok;0,0894;-30;500\n"
         "error;line 2: Введите данные для расчета!\n"
         "ok;0,0894;-30;500\n",
         1},
        {"UTF-16, big-endian", Utf16(kUtf16Cases, false),
         "ok;0,0894;-30;500\n"
         "error;line 2: Введите данные для расчета!\n"
         "ok;0,0894;-30;500\n",
         1},
        {"UTF-16 cut in the middle of a unit", Utf16(kUtf16Cases, true) + "-",
         "ok;0,0894;-30;500\n"
         "error;line 2: Введите данные для расчета!\n"
         "ok;0,0894;-30;500\n"
         "error;line 4: expected 11 fields, found 1\n",
         1},
        {"lines ended by carriage returns alone",
         "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\r-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72;\r\r"
         "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\r",
         "ok;0,0894;-30;500\n"
         "error;line 2: expected 11 fields, found 12\n"
         "ok;0,0894;-30;500\n",
         1},
        // The longest line still read is a case (here one text); one byte more is an error line.
        {"lines at and beyond the longest read",
         "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n" + std::string(kMostBatchLineBytes, 'x') + "\n" +
             std::string(kMostBatchLineBytes + 1, 'x') + "\r\n-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72",
         "ok;0,0894;-30;500\n"
         "error;line 2: expected 11 fields, found 1\n"
         "error;line 3: longer than 1048576 bytes\n"
         "ok;0,0894;-30;500\n",
         1},
        {"results for every case",
         "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"
         "# a comment between cases\n"
         "-30;40;300;500;100;0,12;1,01;0,6833;0,12;1,01;0,6833\n",
         "ok;0,0894;-30;500\n"
         "ok;0;40;500\n",
         0},
    };
    for (const Case& c : kCases) {
        // Names the case in a failure message, since the loop shares its checks among them.
        SCOPED_TRACE(c.what);
        // A fixed decimal comma keeps the expected numbers independent of the machine's locale.
        const test::Finished finished = test::RunDeltaq({"--batch", "--sep", ","}, c.input);
        EXPECT_EQ(finished.out, c.out);
        // Bad lines are told among the results, so the error stream stays empty even when the
        // status is 1.
        EXPECT_EQ(finished.err, "");
        EXPECT_EQ(finished.status, c.status);
    }
}

}  // namespace
}  // namespace cli
