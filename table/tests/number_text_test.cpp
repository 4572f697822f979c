/*
 * Compares the texts made from doubles and calendar parts with literal expectations.
 * ShownNumberText follows a spreadsheet format code or gives nullopt, ShortestNumberText writes a
 * double so that it reads back unchanged, and DateTimeText joins date and time parts.
 */
#include "table/number_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace table {
namespace {

// The whole part counts days; the fraction times 86400 is 49530 seconds, or 13 h 45 min 30 s.
constexpr double kMarch15th1345 = 45366.573263888888;  // 15.03.2024 13:45:30 from 1900

struct ShownCase {
    double value;
    const char* code;
    std::optional<std::string> shown;  // none: left to the shortest text
};

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, and a value rounded to zero loses
// its minus. Thousands are not grouped even where the code asks for it, and text in quotes is left
// out.
TEST(ShownNumberText, ShowsNumbersAsTheirFormatDoes) {
    const ShownCase cases[] = {
        {1234.5678, "0.00", "1234,57"},
        {2.675, "0.00", "2,68"},  // 2.67499999999999982236431605997495353221893310546875 to 15 digits is 2.675
        {1.005, "0.00", "1,01"},
        {9.995, "0.00", "10,00"},  // the carry reaches a new digit
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.6, "0", "1"},  // rounding from no kept digit
        {0.4, "0", "0"},
        {-0.001, "0.00", "0,00"},
        {0.125, "0.0%", "12,5%"},
        {0.5, "0%", "50%"},
        {1234.5, "#,##0.00 \"кПа\"", "1234,50"},
        {1234.5678, "[Red]0.00", "1234,57"},
        {-1.5, "0.00;[Red]-0.00", "-1,50"},
        {0.00001234, "0.000000", "0,000012"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Several cases share a code, so the value is printed too.
        EXPECT_EQ(ShownNumberText(c.value, c.code, DateSystem::From1900, ','), c.shown) << c.value;
    }
}

// `mm` means minutes next to hours or seconds and the month elsewhere. In the case just before
// midnight, 0.9999999 of a day is 86399.99 seconds, which rounds to 86400 and carries into the
// date.
TEST(ShownNumberText, ShowsDatesAndTimesAsTheirFormatDoes) {
    const ShownCase cases[] = {
        {kMarch15th1345, "dd.mm.yyyy", "15.03.2024"},
        {kMarch15th1345, "[$-419]dd.mm.yyyy", "15.03.2024"},
        {kMarch15th1345, "dd.mm.yyyy hh:mm", "15.03.2024 13:45"},
        {kMarch15th1345, "yyyy-mm-dd", "2024-03-15"},
        {kMarch15th1345, "d/m/yy", "15/3/24"},
        {kMarch15th1345, "hh:mm:ss", "13:45:30"},
        {kMarch15th1345, "h:mm AM/PM", "1:45 PM"},
        {kMarch15th1345, "mm:ss", "45:30"},
        {kMarch15th1345, "dd\" г.\"", "15 г."},
        {1, "dd.mm.yyyy", "01.01.1900"},
        {59, "dd.mm.yyyy", "28.02.1900"},
        {60, "dd.mm.yyyy", "29.02.1900"},  // the leap day spreadsheets count in 1900
        {61, "dd.mm.yyyy", "01.03.1900"},
        {45366.9999999, "dd.mm.yyyy hh:mm:ss", "16.03.2024 00:00:00"},  // the second rounds into the next day
        {-1, "dd.mm.yyyy", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ShownNumberText(c.value, c.code, DateSystem::From1900, ','), c.shown) << c.value;
    }
    // Counting from 1904 starts at day 0, where counting from 1900 has its first of January at 1.
    EXPECT_EQ(ShownNumberText(0, "dd.mm.yyyy", DateSystem::From1904, ','), "01.01.1904");
}

TEST(ShownNumberText, LeavesFormatsItCannotShowToTheShortestText) {
    for (const char* code :
         {"", "General", "Standard", "@", "0.00E+00", "# ?/?", "[h]:mm:ss", "mmm yyyy", "dddd", "hh:mm:ss.0"}) {
        EXPECT_EQ(ShownNumberText(kMarch15th1345, code, DateSystem::From1900, ','), std::nullopt) << code;
    }
}

// 0.30000000000000004 needs all 17 digits to differ from 0.3, while 0.1 needs one.
TEST(ShortestNumberText, ReadsBackToTheSameDouble) {
    const struct {
        double value;
        char separator;
        const char* text;
    } cases[] = {
        {0.1, ',', "0,1"},     {2.36, '.', "2.36"},   {0.30000000000000004, ',', "0,30000000000000004"},
        {10000, ',', "10000"}, {1e-07, ',', "1e-07"}, {-40, ',', "-40"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortestNumberText(c.value, c.separator), c.text);
}

TEST(DateTimeText, ShowsTheTimeOnlyWhereThereIsOne) {
    EXPECT_EQ(DateTimeText(2024, 3, 15, 0, 0, 0), "15.03.2024");
    EXPECT_EQ(DateTimeText(2024, 3, 15, 13, 45, 30), "15.03.2024 13:45:30");
}

}  // namespace
}  // namespace table
