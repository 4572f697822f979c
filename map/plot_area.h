#pragma once

// Where the plot area of the picture lies, in SVG user units: the range's lower temperature at its
// left edge and its upper one at the right, the lower gauge pressure at the bottom and the upper one
// at the top. Axes, legend and caption are laid out around it.
namespace map {

inline constexpr double kMapPlotLeft = 90;
inline constexpr double kMapPlotTop = 50;
inline constexpr double kMapPlotWidth = 580;
inline constexpr double kMapPlotHeight = 440;
inline constexpr double kMapPlotRight = kMapPlotLeft + kMapPlotWidth;
inline constexpr double kMapPlotBottom = kMapPlotTop + kMapPlotHeight;

}  // namespace map
