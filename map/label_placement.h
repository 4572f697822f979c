#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map/contours.h"

// Where the picture's texts on the plot go: the labels of the contour lines and of the marks.
namespace map {

struct Label {
    PlanePoint at;
    const char* anchor;  // SVG text-anchor: "start", "middle" or "end"
    std::string text;    // UTF-8
};

// A rectangle in SVG user units, y downwards.
struct Box {
    double left, top, right, bottom;

    // Sharing area; boxes that only touch do not overlap.
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool Within(const Box& other) const {
        return left >= other.left && right <= other.right && top >= other.top && bottom <= other.bottom;
    }
};

// The font size of the marks' labels.
inline constexpr double kMarkFontSize = 12;

// The first place around the mark at `at` at which its label (in kMarkFontSize) lies inside the plot
// and clear of the boxes in `taken`, which then gets the label's box: beside the mark towards the
// inside of the plot, then on its other sides, then line by line further out. When none is clear,
// the first inside the plot, and `taken` is left as it is; when none is inside, centred on the mark.
Label PlaceLabel(PlanePoint at, std::string text, std::vector<Box>& taken);

// Where a contour line's label goes: halfway along the line. None for a line shorter than 80 units,
// which has no room for its label.
std::optional<PlanePoint> ContourLabelPlace(const Polyline& line);

}  // namespace map
