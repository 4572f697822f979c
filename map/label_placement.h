#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map/contours.h"
#include "map/map_layout.h"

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

// The first place around the mark at `at` at which its label (in the layout's markFontSize) lies inside
// the plot of `layout` and clear of the boxes in `taken`: beside the mark towards the inside of the
// plot, then on its other sides, then line by line further out. When none is clear, the first inside
// the plot; when none is inside, centred on the mark. `taken` gets the label's box.
Label PlaceLabel(PlanePoint at, std::string text, std::vector<Box>& taken, const MapLayout& layout);

// The label of a contour line (in the layout's contourFontSize), centred on the line: halfway along it,
// else at the first of the points 3/8, 5/8, 1/4, 3/4, 1/8 and 7/8 along it where the label lies inside
// the plot of `layout` and clear of the boxes in `taken`, which then gets the label's box. None where
// no such point is clear, or for a line shorter than 80 units, which has no room for its label.
std::optional<Label> PlaceContourLabel(const Polyline& line, std::string text, std::vector<Box>& taken,
                                       const MapLayout& layout);

}  // namespace map
