#include "calc/decimal_separator.h"

#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "calc/format_result.h"
#include "environment_variable_guard.h"
#include "test_support.h"

namespace calc {
namespace {

using test::EnvironmentVariableGuard;

TEST(RefreshDecimalSeparator, FollowsTheUsersLocale) {
    const test::SeparatorGuard restore('.');
    struct Row {
        const char* locale;
        char separator;
    };
    for (const Row& row : {Row{"ru_RU.UTF-8", ','}, Row{"C.UTF-8", '.'}, Row{"xx_NOWHERE.UTF-8", '.'}}) {
        SCOPED_TRACE(row.locale);
        const EnvironmentVariableGuard locale("LC_ALL", row.locale);
        RefreshDecimalSeparator();
        EXPECT_EQ(LocaleDecimalSeparator(), row.separator);
    }
}

TEST(RefreshDecimalSeparator, LeavesTheProcessLocaleAlone) {
    const test::SeparatorGuard restore('.');
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const EnvironmentVariableGuard locale("LC_ALL", "ru_RU.UTF-8");
    RefreshDecimalSeparator();
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}

TEST(RefreshDecimalSeparator, ResultsWrittenAfterAChangeCarryTheNewSeparator) {
    const test::SeparatorGuard restore('.');
    constexpr Extended kTwoAndAHalf = test::FromHexText("0xap-2");  // 2.5
    {
        const EnvironmentVariableGuard locale("LC_ALL", "C.UTF-8");
        RefreshDecimalSeparator();
        EXPECT_EQ(FormatResult(kTwoAndAHalf, LocaleDecimalSeparator()), "2.5");
    }
    const EnvironmentVariableGuard locale("LC_ALL", "ru_RU.UTF-8");
    RefreshDecimalSeparator();
    EXPECT_EQ(FormatResult(kTwoAndAHalf, LocaleDecimalSeparator()), "2,5");
}

}  // namespace
}  // namespace calc
