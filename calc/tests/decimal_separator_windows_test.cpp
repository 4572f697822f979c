#include "calc/decimal_separator.h"

#include <gtest/gtest.h>

#include "calc/format_result.h"
#include "regional_decimal_symbol.h"
#include "test_support.h"

namespace calc {
namespace {

TEST(RefreshDecimalSeparator, FollowsTheRegionalDecimalSymbol) {
    const test::SeparatorGuard restore('#');
    struct Row {
        const wchar_t* symbol;
        char separator;
    };
    const Row rows[] = {
        {L",", ','},
        {L".", '.'},
        {L"/", '/'},
        {L",,", '.'},      // two characters
        {L"\u00B7", '.'},  // one character, but not an ASCII byte
        {L"\u066B", '.'},  // the Arabic decimal separator
        // Symbols that a number text already uses, or that would break a line, give the default.
        {L"5", '.'},
        {L"-", '.'},
        {L"E", '.'},
        {L";", '.'},
        {L"\t", '.'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "symbol of " << wcslen(row.symbol) << " units, first U+" << std::hex
                                        << static_cast<unsigned>(row.symbol[0]));
        const test::RegionalDecimalSymbol symbol(row.symbol);
        RefreshDecimalSeparator();
        EXPECT_EQ(LocaleDecimalSeparator(), row.separator);
    }
}

TEST(RefreshDecimalSeparator, ResultsWrittenAfterAChangeCarryTheNewSeparator) {
    const test::SeparatorGuard restore('.');
    constexpr Extended kTwoAndAHalf = test::FromHexText("0xap-2");  // 2.5
    {
        const test::RegionalDecimalSymbol symbol(L".");
        RefreshDecimalSeparator();
        EXPECT_EQ(FormatResult(kTwoAndAHalf, LocaleDecimalSeparator()), "2.5");
    }
    const test::RegionalDecimalSymbol symbol(L",");
    RefreshDecimalSeparator();
    EXPECT_EQ(FormatResult(kTwoAndAHalf, LocaleDecimalSeparator()), "2,5");
}

}  // namespace
}  // namespace calc
