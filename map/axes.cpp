/*
 * Writes ticks, labels and titles of both axes into one SVG group. The two scales supply tick
 * values and their pixels, and must already be set to the plot's edges; the layout supplies those
 * edges and the font sizes. Children inherit the group's black stroke, which the tick lines need
 * and each text switches off so that its glyphs are not outlined.
 */
#include "map/axes.h"

#include <string>

#include "calc/format_result.h"
#include "form/captions.h"

namespace map {

// The pressure axis has the plot's height, at least as tall as the temperature axis is wide in any
// layout: six parts.
constexpr int kPressureTickParts = 6;

void DrawAxes(SvgWriter& svg, const AxisScale& x, const AxisScale& y, char separator, const MapLayout& layout) {
    const double bottom = layout.PlotBottom();
    svg.Open("g", {{"id", "axes"}, {"font-size", SvgNumber(layout.textFontSize)}, {"font-family", "sans-serif"},
                   {"stroke", "black"}});
    // Mark and label share the pixel of the tick's own value, so rounding in the written text
    // never shifts either.
    for (const extended::Extended t : x.Ticks(layout.temperatureTickParts)) {
        const std::string at = SvgNumber(x.Pixel(t));
        svg.Element("line", {{"x1", at}, {"y1", SvgNumber(bottom)}, {"x2", at}, {"y2", SvgNumber(bottom + 6)}});
        svg.TextElement("text", {{"x", at}, {"y", SvgNumber(bottom + 20)}, {"text-anchor", "middle"},
                                 {"stroke", "none"}},
                        calc::FormatResult(t, separator));
    }
    for (const extended::Extended g : y.Ticks(kPressureTickParts)) {
        const std::string at = SvgNumber(y.Pixel(g));
        // The mark reaches 6 left of the plot and the label ends at 9, which leaves a gap of 3.
        svg.Element("line", {{"x1", SvgNumber(layout.plotLeft - 6)}, {"y1", at}, {"x2", SvgNumber(layout.plotLeft)},
                             {"y2", at}});
        svg.TextElement("text", {{"x", SvgNumber(layout.plotLeft - 9)}, {"y", at}, {"text-anchor", "end"},
                                 {"dominant-baseline", "central"}, {"stroke", "none"}},
                        calc::FormatResult(g, separator));
    }
    svg.TextElement("text", {{"x", SvgNumber(layout.plotLeft + layout.plotWidth / 2)}, {"y", SvgNumber(bottom + 42)},
                             {"text-anchor", "middle"}, {"font-size", SvgNumber(layout.axisTitleFontSize)},
                             {"stroke", "none"}},
                    form::TemperatureCaption());
    const std::string middle = SvgNumber(layout.plotTop + layout.plotHeight / 2);
    // SVG applies the rotation first and the move second, so the title turns about its own anchor
    // and reads upwards; in the other order the move would be turned too.
    const std::string titleAt = "translate(" + SvgNumber(layout.pressureTitleX) + " " + middle + ") rotate(-90)";
    svg.TextElement("text", {{"transform", titleAt}, {"text-anchor", "middle"},
                             {"font-size", SvgNumber(layout.axisTitleFontSize)}, {"stroke", "none"}},
                    form::GaugePressureCaption());
    svg.Close();
}

}  // namespace map
