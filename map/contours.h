#pragma once

#include <cstddef>
#include <vector>

namespace map {

struct PlanePoint {
    double x;
    double y;
    bool operator==(const PlanePoint&) const = default;
};

// A line through the plane; a closed one ends on its first point.
using Polyline = std::vector<PlanePoint>;

// Values over a rectangular grid: value (i, j) lies at (xs[i], ys[j]), stored at i × ys.size() + j;
// NaN where there is no value.
struct GridField {
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> values;
};

// The lines along which the field crosses `level`, by marching squares with linear interpolation on
// the cell edges. A point counts as above the level when its value is greater than the level; a cell
// with a NaN corner is left out, so lines end at cells without a value. A saddle cell is resolved by
// the mean of its four corners. Segments are joined into polylines through the edges they share.
// Example: values x over xs = ys = {0, 1, 2} at level 0.5 give the one line (0.5, 0), (0.5, 1), (0.5, 2).
std::vector<Polyline> ContourLines(const GridField& field, double level);

}  // namespace map
