#include "form/bevel_edges.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace form {
namespace {

// The bevel drawn as a front end draws it, line after line, one character a pixel: H for the
// highlight, S for the shadow, '.' where no line lies.
std::vector<std::string> Drawn(BevelShape shape, BevelStyle style, int width, int height) {
    std::vector<std::string> pixels(height, std::string(width, '.'));
    for (const BevelLine& line : BevelLines(shape, style)) {
        const PixelRect rect = LineRect(line.at, width, height);
        const char colour = line.colour == ColourRole::Highlight ? 'H' : line.colour == ColourRole::Shadow ? 'S' : '?';
        for (int y = rect.top; y < rect.top + rect.height; ++y) {
            for (int x = rect.left; x < rect.left + rect.width; ++x) {
                pixels.at(y).at(x) = colour;
            }
        }
    }
    return pixels;
}

TEST(BevelLines, EachShapeAndStyleLightFromTheTopLeft) {
    struct Case {
        const char* what;
        BevelShape shape;
        BevelStyle style;
        std::vector<std::string> pixels;
    };
    const Case kCases[] = {
        // The right column and the bottom row cover the corners they share with the lit edges.
        {"raised box", BevelShape::Box, BevelStyle::Raised, {"HHHHS",
                                                             "H...S",
                                                             "SSSSS"}},
        {"lowered box", BevelShape::Box, BevelStyle::Lowered, {"SSSSH",
                                                               "S...H",
                                                               "HHHHH"}},
        // Two rows across the top whatever the height; below them the box is left as it is.
        {"raised top line", BevelShape::TopLine, BevelStyle::Raised, {"HHHHH",
                                                                      "SSSSS",
                                                                      "....."}},
        {"lowered top line", BevelShape::TopLine, BevelStyle::Lowered, {"SSSSS",
                                                                        "HHHHH",
                                                                        "....."}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Drawn(c.shape, c.style, 5, 3), c.pixels);
    }
}

TEST(BevelLines, ABoxOnePixelWideIsAllShadowWhenRaised) {
    // The right column is the left one: drawn later, it wins.
    EXPECT_EQ(Drawn(BevelShape::Box, BevelStyle::Raised, 1, 3), (std::vector<std::string>{"S", "S", "S"}));
}

}  // namespace
}  // namespace form
