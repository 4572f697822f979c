#include "calc/decimal_separator.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "calc/format_result.h"
#include "calc/parse_number.h"
#include "locale_guards.h"

namespace calc {
namespace {

// A separator that number texts or batch lines already use would change what a text means.
TEST(DecimalSeparator, TakesOnlyCharactersWithoutAnotherMeaning) {
    for (const char usable : std::string(".,/'#_:|~")) {
        SCOPED_TRACE(testing::Message() << "separator '" << usable << "'");
        EXPECT_TRUE(IsUsableDecimalSeparator(usable));
    }
    for (const char unusable : std::string("0159+-Ee;\" \t\n\r\x7F\x80\xBC")) {
        SCOPED_TRACE(testing::Message() << "separator 0x" << std::hex << (static_cast<unsigned>(unusable) & 0xFF));
        EXPECT_FALSE(IsUsableDecimalSeparator(unusable));
    }
    EXPECT_FALSE(IsUsableDecimalSeparator('\0'));
}

TEST(DecimalSeparator, RefusesToBeSetToAnUnusableOneAndKeepsTheOldOne) {
    const test::SeparatorGuard restore(',');
    for (const char unusable : {'5', 'E', '-', ';', '\n'}) {
        SCOPED_TRACE(testing::Message() << "separator 0x" << std::hex << static_cast<unsigned>(unusable));
        EXPECT_THROW(SetLocaleDecimalSeparator(unusable), std::invalid_argument);
        EXPECT_EQ(LocaleDecimalSeparator(), ',');
        EXPECT_EQ(FormatResult(ParseNumber("2.5", LocaleDecimalSeparator()), LocaleDecimalSeparator()), "2,5");
    }
}

}  // namespace
}  // namespace calc
