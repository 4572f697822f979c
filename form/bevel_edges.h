#pragma once

#include <span>

#include "form/control_table.h"
#include "form/palette.h"

// How a bevel is drawn: one-pixel lines along its box, each in a colour of the palette. Every front
// end draws a bevel from this description.
namespace form {

// Where a line of a bevel lies in the bevel's box.
enum class BevelLineAt {
    TopRow,       // the top row of pixels, the whole width
    SecondRow,    // the row below it, the whole width
    LeftColumn,   // the left column, the whole height
    RightColumn,  // the right column, the whole height
    BottomRow,    // the bottom row, the whole width
};

struct BevelLine {
    BevelLineAt at;
    ColourRole colour;
};

// A rectangle in pixels, relative to the bevel's top-left corner.
struct PixelRect {
    int left, top, width, height;
};

// The lines of a bevel of that shape and style, in the order they are drawn: where two cross, the
// later covers the earlier. For a raised box: highlight on the top row and left column, shadow on the
// right column and bottom row, so the top-right and bottom-left corners are shadow.
std::span<const BevelLine> BevelLines(BevelShape shape, BevelStyle style);

// The pixels a line covers in a bevel of `width` × `height` pixels.
constexpr PixelRect LineRect(BevelLineAt at, int width, int height) {
    switch (at) {
        case BevelLineAt::TopRow:
            return {0, 0, width, 1};
        case BevelLineAt::SecondRow:
            return {0, 1, width, 1};
        case BevelLineAt::LeftColumn:
            return {0, 0, 1, height};
        case BevelLineAt::RightColumn:
            return {width - 1, 0, 1, height};
        case BevelLineAt::BottomRow:
            break;
    }
    return {0, height - 1, width, 1};
}

}  // namespace form
