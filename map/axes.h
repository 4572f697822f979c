#pragma once

#include "map/axis_scale.h"
#include "map/map_layout.h"
#include "map/svg_writer.h"

namespace map {

// The group "axes": the temperature axis `x` under the plot and the gauge-pressure axis `y` left of
// it, each with ticks at its round values labelled by FormatResult with `separator`, and their titles,
// placed and sized by `layout`.
void DrawAxes(SvgWriter& svg, const AxisScale& x, const AxisScale& y, char separator, const MapLayout& layout);

}  // namespace map
