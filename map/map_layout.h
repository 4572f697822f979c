#pragma once

#include <cstddef>

// The sizes a map is drawn with, in SVG user units: the picture, the plot area inside it (the range's
// lower temperature at its left edge, the lower gauge pressure at its bottom) and the texts and keys
// laid out around it.
namespace map {

struct MapLayout {
    double width;
    double height;  // at least; taller where the caption needs it
    double plotLeft, plotTop, plotWidth, plotHeight;
    double titleY, titleFontSize;
    double textFontSize;       // tick labels, legend and caption
    double axisTitleFontSize;
    double pressureTitleX;     // the centre of the rotated title of the pressure axis
    int temperatureTickParts;  // the temperature axis is cut into at most this many round steps (even)
    double legendLeft, legendWidth;
    double keyLeft, keyTop;    // the keys of the greys, one under the other
    double markFontSize, contourFontSize;
    double captionLeft, captionTop, captionLineHeight;
    // Caption lines are wrapped at spaces to at most this many characters, a longer word cut with
    // "…"; 0 writes each line whole.
    std::size_t captionCharacters;

    constexpr double PlotRight() const { return plotLeft + plotWidth; }
    constexpr double PlotBottom() const { return plotTop + plotHeight; }
};

// deltaq's map, 860 × 680.
inline constexpr MapLayout kWideMapLayout = {
    .width = 860, .height = 680,
    .plotLeft = 90, .plotTop = 50, .plotWidth = 580, .plotHeight = 440,
    .titleY = 30, .titleFontSize = 17, .textFontSize = 12, .axisTitleFontSize = 14, .pressureTitleX = 22,
    .temperatureTickParts = 6,
    .legendLeft = 700, .legendWidth = 24, .keyLeft = 700, .keyTop = 520,
    .markFontSize = 12, .contourFontSize = 11,
    .captionLeft = 20, .captionTop = 570, .captionLineHeight = 18, .captionCharacters = 0,
};

// A phone's map, 360 wide: no text under 12 units, so that shown 330 CSS pixels wide or more it is
// at least 11 pixels; a plot wide enough for a mark's label beside a mark in its middle, fewer
// temperature ticks, the greys' keys under the axis and the caption wrapped.
inline constexpr MapLayout kNarrowMapLayout = {
    .width = 360, .height = 0,
    .plotLeft = 60, .plotTop = 48, .plotWidth = 228, .plotHeight = 250,
    .titleY = 20, .titleFontSize = 13, .textFontSize = 12, .axisTitleFontSize = 13, .pressureTitleX = 14,
    .temperatureTickParts = 4,
    .legendLeft = 294, .legendWidth = 10, .keyLeft = 10, .keyTop = 360,
    .markFontSize = 12, .contourFontSize = 12,
    .captionLeft = 10, .captionTop = 404, .captionLineHeight = 17, .captionCharacters = 44,
};

// Pictures shown narrower than this many CSS pixels, a phone's one column, take the narrow layout.
inline constexpr double kNarrowMapBelow = 480;

// The layout for a picture shown `width` CSS pixels wide. Example: 344 gives the narrow one, 860 the wide.
constexpr const MapLayout& MapLayoutFor(double width) {
    return width < kNarrowMapBelow ? kNarrowMapLayout : kWideMapLayout;
}

}  // namespace map
