#include "calc/fault_report.h"

#include <gtest/gtest.h>

#include "calc/cp1251.h"

namespace calc {
namespace {

TEST(FaultReportText, AppendsAPeriodAfterCodesAboveThePeriod) {
    struct Row {
        std::string message;
        std::string shown;
    };
    const Row kRows[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Ends in a period.", "Ends in a period."},
        {"Ends in!", "Ends in!"},
        {"(ends in)", "(ends in)"},
        {"Ends in?", "Ends in?."},
        {"Ends in a digit 7", "Ends in a digit 7."},
        {"Ends in a colon:", "Ends in a colon:."},
        {"Ends in a space ", "Ends in a space "},
        {"Ends in a dash -", "Ends in a dash -"},
        {"Ends in a slash /", "Ends in a slash /."},                      // 47, the first code that gains one
        {Utf8ToCp1251("Ошибка"), Utf8ToCp1251("Ошибка.")},               // a Cyrillic byte is above 127
        {"", ""},
    };
    for (const Row& row : kRows) {
        EXPECT_EQ(FaultReportText(row.message), row.shown) << row.message;
    }
}

}  // namespace
}  // namespace calc
