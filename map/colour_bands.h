#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/range_scan.h"
#include "extended/extended.h"
#include "map/axis_scale.h"
#include "map/map_layout.h"
#include "map/svg_writer.h"

namespace map {

// The colours of a scan's ΔQ: contour levels at a round step strictly between the smallest and the
// largest ΔQ, % of the points with a value, a colour for each band between neighbouring levels from
// dark blue (smallest) to yellow (largest), and greys for points without a value. Drawn as the bands
// over the plot and as their legend beside it. Keeps a reference to `scan`, which must outlive it.
// Example: ΔQ from 0.0057 to 0.752 % gives the levels 0.1, 0.2 … 0.7 % and eight bands.
class ColourBands {
public:
    explicit ColourBands(const calc::RangeScan& scan);

    // Ascending, at most 64, at a step no finer than the last digit FormatResult writes at the end of
    // the ΔQ, % farther from zero, so that no two read alike (10^-4 % below 10^14 %); none when the
    // points with a value have a single ΔQ or there are none.
    const std::vector<extended::Extended>& Levels() const { return levels_; }

    // The group "colour-bands": a rectangle for each run of points of the same colour along each
    // column of temperature, over the cells the axes `x` and `y` give the points.
    void DrawBands(SvgWriter& svg, const AxisScale& x, const AxisScale& y) const;

    // The group "legend" right of the plot: the bands stacked from the smallest ΔQ at the bottom, each
    // boundary labelled with its level and the ends with the smallest and largest ΔQ, then a key for
    // each grey the scan has where `layout` puts the keys.
    void DrawLegend(SvgWriter& svg, const MapLayout& layout) const;

private:
    std::size_t Band(extended::Extended percent) const;
    std::string BandColour(std::size_t band) const;
    std::string PointColour(extended::Extended d) const;

    const calc::RangeScan& scan_;
    std::optional<extended::Extended> low_, high_;  // the smallest and largest ΔQ, %, of the points with a value
    std::vector<extended::Extended> levels_;
};

}  // namespace map
