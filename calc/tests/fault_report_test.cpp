#include "calc/fault_report.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "calc/cp1251.h"
#include "calc/errors.h"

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

// Whatever escaped a handler, the text each front end shows for it: the report is in UTF-8 and never
// cut short, and an error of no known kind is still reported, with no message.
TEST(FaultReportOf, ReportsErrorsOfEveryKindButAbort) {
    using namespace std::string_literals;
    struct Row {
        const char* kind;
        std::exception_ptr error;
        std::optional<std::string> shown;
    };
    const Row kRows[] = {
        {"EAbort, the silent error", std::make_exception_ptr(EAbort()), std::nullopt},
        {"EOverflow", std::make_exception_ptr(EOverflow()), "Floating point overflow."},
        {"EZeroDivide", std::make_exception_ptr(EZeroDivide()), "Floating point division by zero."},
        {"EInvalidOp", std::make_exception_ptr(EInvalidOp()), "Invalid floating point operation."},
        {"EConvertError in Windows-1251", std::make_exception_ptr(EConvertError(Utf8ToCp1251("Ошибка"))),
         "Ошибка."},
        // A field's text can hold a NUL byte; what() would end the message there.
        {"Exception with a NUL byte", std::make_exception_ptr(Exception("'1\0' is not a number"s)),
         "'1\0' is not a number."s},
        {"Exception ending in a period", std::make_exception_ptr(Exception("Done.")), "Done."},
        {"std::runtime_error", std::make_exception_ptr(std::runtime_error("disk full")), "disk full."},
        // Not an Exception: what() is all there is of its message.
        {"std::runtime_error with a NUL byte", std::make_exception_ptr(std::runtime_error("cut\0off"s)), "cut."},
        {"an int", std::make_exception_ptr(42), ""},
        {"a std::string", std::make_exception_ptr("thrown as a string"s), ""},
    };
    for (const Row& row : kRows) {
        EXPECT_EQ(FaultReportOf(row.error), row.shown) << row.kind;
    }
}

}  // namespace
}  // namespace calc
