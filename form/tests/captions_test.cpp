#include "form/captions.h"

#include <string>

#include <gtest/gtest.h>

#include "form/result_row.h"

namespace form {
namespace {

// The window's captions as other texts name the quantities: what ends a caption in the window goes,
// the commas and units inside it stay.
TEST(Captions, NameTheQuantitiesAsTheWindowDoes) {
    struct Case {
        const char* what;
        std::string name;
        const char* expected;
    };
    const Case kCases[] = {
        {"colon after the unit", TemperatureCaption(), "Температура, °C"},
        {"colon after an abbreviation's period", GaugePressureCaption(), "Давление изб., кПа"},
        {"\" = \" before the result", DeltaQCaption(), "ΔQ, %"},
        {"two lines, the comma between them kept", StoredCompositionCaption(), "Состав газа, прошитый в ТОМЛ-1"},
        {"two lines", ChangedCompositionCaption(), "Состав газа измененный"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(c.name, c.expected) << c.what;
    }
}

// The point's words are the result row's own, cut where the row goes on around them.
TEST(Captions, PointPlaceIsTheResultRowsPlace) {
    EXPECT_EQ(PointPlace("-30", "500"), "t = -30 °C, p = 500 кПа");
    EXPECT_EQ(PointPlace("-151,575", "1E+4932"), "t = -151,575 °C, p = 1E+4932 кПа");
    EXPECT_EQ(ResultRow("0,0894", "-30", "500"), "ΔQ, % = 0,0894 при " + PointPlace("-30", "500") + ".\n");
}

}  // namespace
}  // namespace form
