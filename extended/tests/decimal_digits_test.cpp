#include "extended/decimal_digits.h"

#include <string>

#include <gtest/gtest.h>

namespace extended {
namespace {

TEST(AddOneInLastPlace, CarriesThroughTrailingNines) {
    const struct {
        const char* digits;
        const char* sum;
        bool carriedOut;
    } rows[] = {
        {"1230", "1231", false},
        {"8", "9", false},
        {"0", "1", false},
        {"1299", "1300", false},
        {"909", "910", false},  // the carry stops at the first digit below 9
        {"9", "1", true},
        {"999", "100", true},  // as many digits as before, a decade up
        {"", "1", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.digits);
        std::string digits = row.digits;
        EXPECT_EQ(AddOneInLastPlace(digits), row.carriedOut);
        EXPECT_EQ(digits, row.sum);
    }
}

}  // namespace
}  // namespace extended
