#include "map/colour_bands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <tuple>

#include "calc/calc_btn_click.h"
#include "calc/format_result.h"
#include "form/captions.h"
#include "map/scan_field.h"

namespace map {
namespace {

using extended::Extended;

constexpr int kTargetLevels = 8;

const char* const kFaultColour = "#9e9e9e";
const char* const kNegativeZ1Colour = "#d9d9d9";

// A sequential scale from dark blue through green to yellow, light where ΔQ is large.
std::string ScaleColour(double share) {
    constexpr std::array<std::array<double, 3>, 5> kStops = {{
        {68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}}};
    const double position = std::clamp(share, 0.0, 1.0) * (kStops.size() - 1);
    const auto k = std::min(static_cast<std::size_t>(position), kStops.size() - 2);
    const double f = position - static_cast<double>(k);
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", static_cast<int>(std::lround(kStops[k][0] + f * (kStops[k + 1][0] - kStops[k][0]))),
                  static_cast<int>(std::lround(kStops[k][1] + f * (kStops[k + 1][1] - kStops[k][1]))),
                  static_cast<int>(std::lround(kStops[k][2] + f * (kStops[k + 1][2] - kStops[k][2]))));
    return colour;
}

void LegendLabel(SvgWriter& svg, double x, double y, std::string_view text) {
    svg.TextElement("text", {{"x", SvgNumber(x)}, {"y", SvgNumber(y)}, {"dominant-baseline", "central"}}, text);
}

}  // namespace

ColourBands::ColourBands(const calc::RangeScan& scan) : scan_(scan) {
    for (const Extended d : scan_.deviations) {
        if (HasValue(d)) {
            const Extended percent = d * calc::kPercent;
            low_ = low_ ? std::min(*low_, percent) : percent;
            high_ = high_ ? std::max(*high_, percent) : percent;
        }
    }
    if (low_ && *low_ < *high_) {
        // No finer than the last written digit, so that the labels still tell the levels apart.
        const Extended written = PowerOfTen(calc::LastWrittenPlace(std::max(low_->Abs(), high_->Abs())));
        const Extended step = std::max(NiceStep(*high_ - *low_, kTargetLevels), written);
        levels_ = Multiples(*low_, *high_, step, true);
    }
}

std::size_t ColourBands::Band(Extended percent) const {
    return static_cast<std::size_t>(std::upper_bound(levels_.begin(), levels_.end(), percent) - levels_.begin());
}

std::string ColourBands::BandColour(std::size_t band) const {
    return ScaleColour((static_cast<double>(band) + 0.5) / static_cast<double>(levels_.size() + 1));
}

std::string ColourBands::PointColour(Extended d) const {
    if (d.IsNaN()) {
        return kFaultColour;
    }
    return d.SignBit() ? kNegativeZ1Colour : BandColour(Band(d * calc::kPercent));
}

void ColourBands::DrawBands(SvgWriter& svg, const AxisScale& x, const AxisScale& y) const {
    svg.Open("g", {{"id", "colour-bands"}});
    const std::size_t columns = scan_.temperatures.size();
    const std::size_t rows = scan_.gaugePressures.size();
    for (std::size_t i = 0; i < columns; ++i) {
        const auto [left, right] = x.Cell(scan_.temperatures, i);
        for (std::size_t start = 0; start < rows;) {
            const std::string colour = PointColour(scan_.Deviation(i, start));
            std::size_t end = start + 1;
            while (end < rows && PointColour(scan_.Deviation(i, end)) == colour) {
                ++end;
            }
            const auto [top1, bottom1] = y.Cell(scan_.gaugePressures, start);
            const auto [top2, bottom2] = y.Cell(scan_.gaugePressures, end - 1);
            const double top = std::min(top1, top2);
            const double bottom = std::max(bottom1, bottom2);
            // A thin outline of the same colour closes the hairline seams between neighbours.
            svg.Element("rect", {{"x", SvgNumber(left)}, {"y", SvgNumber(top)}, {"width", SvgNumber(right - left)},
                                 {"height", SvgNumber(bottom - top)}, {"fill", colour}, {"stroke", colour},
                                 {"stroke-width", "0.5"}});
            start = end;
        }
    }
    svg.Close();
}

void ColourBands::DrawLegend(SvgWriter& svg, const MapLayout& layout) const {
    svg.Open("g", {{"id", "legend"}, {"font-size", SvgNumber(layout.textFontSize)}, {"font-family", "sans-serif"}});
    svg.TextElement("text", {{"x", SvgNumber(layout.legendLeft)}, {"y", SvgNumber(layout.plotTop - 10)}},
                    form::DeltaQCaption());
    const std::size_t bands = levels_.size() + 1;
    const double bandHeight = layout.plotHeight / static_cast<double>(bands);
    const double labelX = layout.legendLeft + layout.legendWidth + 6;
    const double bottom = layout.PlotBottom();
    if (low_) {
        for (std::size_t band = 0; band < bands; ++band) {
            const double top = bottom - static_cast<double>(band + 1) * bandHeight;
            svg.Element("rect", {{"x", SvgNumber(layout.legendLeft)}, {"y", SvgNumber(top)},
                                 {"width", SvgNumber(layout.legendWidth)}, {"height", SvgNumber(bandHeight)},
                                 {"fill", BandColour(band)}, {"stroke", "black"}, {"stroke-width", "0.5"}});
            const Extended boundary = band == 0 ? *low_ : levels_[band - 1];
            LegendLabel(svg, labelX, bottom - static_cast<double>(band) * bandHeight,
                        calc::FormatResult(boundary, scan_.separator));
        }
        LegendLabel(svg, labelX, layout.plotTop, calc::FormatResult(*high_, scan_.separator));
    }
    double keyY = layout.keyTop;
    for (const auto& [present, colour, text] :
         {std::tuple{!scan_.faults.empty(), kFaultColour, "сбой вычисления"},
          std::tuple{!scan_.negativeZ1.empty(), kNegativeZ1Colour, "Z1 < 0"}}) {
        if (present) {
            svg.Element("rect", {{"x", SvgNumber(layout.keyLeft)}, {"y", SvgNumber(keyY - 8)}, {"width", "16"},
                                 {"height", "16"}, {"fill", colour}, {"stroke", "black"}, {"stroke-width", "0.5"}});
            LegendLabel(svg, layout.keyLeft + 22, keyY, text);
            keyY += 22;
        }
    }
    svg.Close();
}

}  // namespace map
