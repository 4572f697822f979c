#include "map/axes.h"

#include <string>

#include "calc/format_result.h"
#include "form/captions.h"
#include "map/plot_area.h"

namespace map {

void DrawAxes(SvgWriter& svg, const AxisScale& x, const AxisScale& y, char separator) {
    svg.Open("g", {{"id", "axes"}, {"font-size", "12"}, {"font-family", "sans-serif"}, {"stroke", "black"}});
    for (const extended::Extended t : x.Ticks()) {
        const std::string at = SvgNumber(x.Pixel(t));
        svg.Element("line", {{"x1", at}, {"y1", SvgNumber(kMapPlotBottom)}, {"x2", at}, {"y2", SvgNumber(kMapPlotBottom + 6)}});
        svg.TextElement("text", {{"x", at}, {"y", SvgNumber(kMapPlotBottom + 20)}, {"text-anchor", "middle"},
                                 {"stroke", "none"}},
                        calc::FormatResult(t, separator));
    }
    for (const extended::Extended g : y.Ticks()) {
        const std::string at = SvgNumber(y.Pixel(g));
        svg.Element("line", {{"x1", SvgNumber(kMapPlotLeft - 6)}, {"y1", at}, {"x2", SvgNumber(kMapPlotLeft)}, {"y2", at}});
        svg.TextElement("text", {{"x", SvgNumber(kMapPlotLeft - 9)}, {"y", at}, {"text-anchor", "end"},
                                 {"dominant-baseline", "central"}, {"stroke", "none"}},
                        calc::FormatResult(g, separator));
    }
    svg.TextElement("text", {{"x", SvgNumber(kMapPlotLeft + kMapPlotWidth / 2)}, {"y", SvgNumber(kMapPlotBottom + 42)},
                             {"text-anchor", "middle"}, {"font-size", "14"}, {"stroke", "none"}},
                    form::TemperatureCaption());
    const std::string middle = SvgNumber(kMapPlotTop + kMapPlotHeight / 2);
    svg.TextElement("text", {{"transform", "translate(22 " + middle + ") rotate(-90)"},
                             {"text-anchor", "middle"}, {"font-size", "14"}, {"stroke", "none"}},
                    form::GaugePressureCaption());
    svg.Close();
}

}  // namespace map
