/*
 * Holds the typeface table to two promises: the replacement list the build derives for Wine equals
 * its replaced rows byte for byte, and a typeface without a row gets the window's families.
 */
#include "form/typefaces.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace form {
namespace {

// The build reads Wine's replacements out of the header's text; they must be the table's.
TEST(Typefaces, WinesReplacementsAreTheTablesReplacedRows) {
    std::string expected;
    for (const TypefaceRow& row : kTypefaceRows) {
        if (row.underWine == UnderWine::Replaced) {
            expected += std::string(row.families.layout) + "\t" + row.families.metricCompatible + "\n";
        }
    }
    // Binary mode keeps line ends as written, so row order, tabs and the final newline all count.
    std::ifstream file(DELTAQ_FONT_REPLACEMENTS, std::ios::binary);
    ASSERT_TRUE(file) << DELTAQ_FONT_REPLACEMENTS;
    std::ostringstream written;
    written << file.rdbuf();
    EXPECT_EQ(written.str(), expected);
}

TEST(Typefaces, ABevelHasTheWindowsFamilies) {
    // The lookup finds no row for None and falls back to the first one, which must therefore stay
    // the window's.
    EXPECT_STREQ(FamiliesOf(Typeface::None).layout, FamiliesOf(Typeface::Window).layout);
    EXPECT_STREQ(FamiliesOf(Typeface::None).metricCompatible, FamiliesOf(Typeface::Window).metricCompatible);
}

}  // namespace
}  // namespace form
