#include "map/range_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/calc_btn_click.h"
#include "calc/command_run.h"
#include "calc/format_result.h"
#include "extended/extended.h"
#include "extended/powers_of_ten.h"
#include "form/result_row.h"
#include "map/contours.h"
#include "map/svg_writer.h"

namespace map {
namespace {

constexpr double kWidth = 860;
constexpr double kHeight = 680;
constexpr double kPlotRight = kMapPlotLeft + kMapPlotWidth;
constexpr double kPlotBottom = kMapPlotTop + kMapPlotHeight;
constexpr double kLegendLeft = 700;
constexpr double kLegendWidth = 24;
constexpr int kTargetLevels = 8;
// The finest level step, 10^-4: the four decimals of a label still tell its levels apart.
constexpr int kFinestLevelExponent = -4;

const char* const kFaultColour = "#9e9e9e";
const char* const kNegativeZ1Colour = "#d9d9d9";

using extended::Extended;

constexpr Extended kOne = Extended::FromBits(0x3FFF, 0x8000000000000000);  // 1
constexpr Extended kTwo = Extended::FromBits(0x4000, 0x8000000000000000);  // 2
constexpr Extended kTwoAndAHalf = Extended::FromBits(0x4000, 0xA000000000000000);  // 2.5
constexpr Extended kFive = Extended::FromBits(0x4001, 0xA000000000000000);  // 5
constexpr Extended kTen = Extended::FromBits(0x4002, 0xA000000000000000);  // 10

std::string Percent(Extended fraction, char separator) {
    return calc::FormatResult(fraction * calc::kPercent, separator);
}

Extended PowerOfTen(int exponent) {
    return extended::ScaleByPowerOfTen(kOne, exponent);
}

// A step of 1, 2, 2.5 or 5 times a power of ten that splits `span` into about `count` parts.
Extended NiceStep(Extended span, int count) {
    const Extended raw = span / Extended::FromInteger(count);
    const Extended magnitude = PowerOfTen(extended::DecimalExponent(raw));
    for (const Extended m : {kOne, kTwo, kTwoAndAHalf, kFive}) {
        if (m * magnitude >= raw) {
            return m * magnitude;
        }
    }
    return kTen * magnitude;
}

// Below it the multiples k × step stay apart after rounding, and k + 64 still fits an int64_t.
constexpr Extended kMostMultiple = Extended::FromBits(0x403D, 0x8000000000000000);  // 2^62

// The multiples of `step` from `low` to `high`, `inside` leaving out the ends themselves; at most 64,
// and none where low / step reaches 2^62 (a step below the values' precision).
std::vector<Extended> Multiples(Extended low, Extended high, Extended step, bool inside) {
    const Extended first = low / step;
    if (!(first.Abs() < kMostMultiple)) {
        return {};
    }
    std::int64_t k = first.RoundToInteger().value;
    if (Extended::FromInteger(k) < first) {
        ++k;  // rounded down: the ceiling is the next integer
    }
    std::vector<Extended> values;
    for (int n = 0; n < 64; ++n, ++k) {
        const Extended value = Extended::FromInteger(k) * step;
        if (value > high || (inside && value >= high)) {
            break;
        }
        if (!(inside && value <= low)) {
            values.push_back(value);
        }
    }
    return values;
}

// One axis of the plot: the range from its lower to its upper end onto a span of pixels.
class AxisScale {
public:
    AxisScale(Extended a, Extended b, double from, double to)
        : low_(std::min(a, b)), high_(std::max(a, b)), from_(from), to_(to) {}

    // Also a span too small to halve, between neighbouring subnormal values.
    bool Degenerate() const { return !(HalfSpan() > Extended()); }

    double Pixel(Extended value) const {
        if (Degenerate()) {
            return (from_ + to_) / 2;
        }
        const Extended share = (value / kTwo - low_ / kTwo) / HalfSpan();
        return from_ + share.ToDouble() * (to_ - from_);
    }

    std::vector<Extended> Ticks() const {
        if (Degenerate()) {
            return {low_};
        }
        return Multiples(low_, high_, NiceStep(HalfSpan(), 3), false);
    }

    // Where point k of a grid along this axis lies: at its value, or where the grid's even steps put
    // it when its value overflowed in forming (the point faulted, and is drawn grey in its place).
    double GridPixel(const std::vector<Extended>& values, std::size_t k) const {
        if (!values[k].IsNaN() && !values[k].IsInf()) {
            return Pixel(values[k]);
        }
        const double first = Pixel(values.front());
        return first + (Pixel(values.back()) - first) * static_cast<double>(k) / static_cast<double>(values.size() - 1);
    }

    // The pixel interval a grid point colours: halfway to each neighbour, the ends up to the edge.
    std::pair<double, double> Cell(const std::vector<Extended>& values, std::size_t k) const {
        if (Degenerate()) {
            return std::minmax(from_, to_);
        }
        const double here = GridPixel(values, k);
        const double before = k == 0 ? here : (GridPixel(values, k - 1) + here) / 2;
        const double after = k + 1 == values.size() ? here : (here + GridPixel(values, k + 1)) / 2;
        return std::minmax(before, after);
    }

private:
    // Halves, so that a range as wide as the extended format allows still has a finite span.
    Extended HalfSpan() const { return high_ / kTwo - low_ / kTwo; }

    Extended low_, high_;
    double from_, to_;
};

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

struct Label {
    PlanePoint at;
    const char* anchor;  // text-anchor
    std::string text;
};

struct Box {
    double left, top, right, bottom;

    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool Within(const Box& other) const {
        return left >= other.left && right <= other.right && top >= other.top && bottom <= other.bottom;
    }
};

constexpr Box kPlot = {kMapPlotLeft, kMapPlotTop, kPlotRight, kPlotBottom};
constexpr double kMarkFontSize = 12;
constexpr double kLabelLineHeight = 18;

// The box a label's text covers with its halo, estimated from the font size and the number of
// characters: wide enough for bold digits and Cyrillic letters in the common sans-serif faces.
Box TextBox(const Label& label, double fontSize) {
    const auto characters = std::count_if(label.text.begin(), label.text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    const double width = static_cast<double>(characters) * 0.7 * fontSize;
    const double left = label.anchor == std::string_view("start") ? label.at.x
                        : label.anchor == std::string_view("end")  ? label.at.x - width
                                                                   : label.at.x - width / 2;
    constexpr double kHalo = 1.5;
    return {left - kHalo, label.at.y - 0.6 * fontSize - kHalo, left + width + kHalo, label.at.y + 0.6 * fontSize + kHalo};
}

// How far below (`vertical` > 0) or above (< 0) a mark the label's centre lies on its `line`-th line
// out from the mark, or level with it (0).
double LineOffset(double vertical, int line) {
    const double further = kLabelLineHeight * (line - 1);
    return vertical > 0 ? 14 + further : vertical < 0 ? -13 - further : 0;
}

// The first place around a mark at which its label lies inside the plot and clear of the boxes in
// `taken`, which gets the label's box: beside the mark towards the inside of the plot, then on its
// other sides, then line by line further out. When none is clear, the first inside the plot.
Label PlaceLabel(PlanePoint at, std::string text, std::vector<Box>& taken) {
    const double sideways = at.x > kMapPlotLeft + kMapPlotWidth / 2 ? -1 : 1;
    const double downwards = at.y > kMapPlotTop + kMapPlotHeight / 2 ? -1 : 1;
    std::optional<Label> fallback;
    for (int line = 1; line <= static_cast<int>(kMapPlotHeight / kLabelLineHeight); ++line) {
        const std::vector<double> verticals =
            line == 1 ? std::vector{downwards, -downwards, 0.0} : std::vector{downwards, -downwards};
        for (const double vertical : verticals) {
            for (const double horizontal : {sideways, -sideways}) {
                Label label{{at.x + 10 * horizontal, at.y + LineOffset(vertical, line)}, horizontal > 0 ? "start" : "end",
                            text};
                const Box box = TextBox(label, kMarkFontSize);
                if (!box.Within(kPlot)) {
                    continue;
                }
                if (std::none_of(taken.begin(), taken.end(), [&](const Box& other) { return other.Overlaps(box); })) {
                    taken.push_back(box);
                    return label;
                }
                if (!fallback) {
                    fallback = std::move(label);
                }
            }
        }
    }
    return fallback.value_or(Label{at, "middle", std::move(text)});
}

class MapDrawing {
public:
    MapDrawing(const calc::RangeScan& scan, const calc::FieldTable& inputs)
        : scan_(scan),
          inputs_(inputs),
          x_(scan.temperatures.front(), scan.temperatures.back(), kMapPlotLeft, kPlotRight),
          y_(scan.gaugePressures.front(), scan.gaugePressures.back(), kPlotBottom, kMapPlotTop),
          svg_(kWidth, kHeight) {
        FindLevels();
    }

    std::string Draw() {
        svg_.Element("rect", {{"width", SvgNumber(kWidth)}, {"height", SvgNumber(kHeight)}, {"fill", "white"}});
        svg_.TextElement("text", {{"x", SvgNumber(kMapPlotLeft + kMapPlotWidth / 2)}, {"y", "30"},
                                  {"text-anchor", "middle"}, {"font-size", "17"}, {"font-family", "sans-serif"}},
                         "ΔQ, % по диапазону температуры и давления");
        DrawBands();
        DrawContours();
        svg_.Element("rect", {{"id", "plot-area"}, {"x", SvgNumber(kMapPlotLeft)}, {"y", SvgNumber(kMapPlotTop)},
                              {"width", SvgNumber(kMapPlotWidth)}, {"height", SvgNumber(kMapPlotHeight)},
                              {"fill", "none"}, {"stroke", "black"}});
        DrawAxes();
        DrawLegend();
        DrawMarks();
        DrawCaption();
        return svg_.Finish();
    }

private:
    // Whether a point has a ΔQ to colour: it neither faulted nor had a negative Z1.
    static bool HasValue(Extended d) { return !d.IsNaN() && !d.SignBit(); }

    void FindLevels() {
        for (const Extended d : scan_.deviations) {
            if (HasValue(d)) {
                const Extended percent = d * calc::kPercent;
                low_ = low_ ? std::min(*low_, percent) : percent;
                high_ = high_ ? std::max(*high_, percent) : percent;
            }
        }
        if (low_ && *low_ < *high_) {
            const Extended step = std::max(NiceStep(*high_ - *low_, kTargetLevels), PowerOfTen(kFinestLevelExponent));
            levels_ = Multiples(*low_, *high_, step, true);
        }
    }

    std::size_t Band(Extended percent) const {
        return static_cast<std::size_t>(std::upper_bound(levels_.begin(), levels_.end(), percent) - levels_.begin());
    }

    std::string BandColour(std::size_t band) const {
        return ScaleColour((static_cast<double>(band) + 0.5) / static_cast<double>(levels_.size() + 1));
    }

    std::string PointColour(Extended d) const {
        if (d.IsNaN()) {
            return kFaultColour;
        }
        return d.SignBit() ? kNegativeZ1Colour : BandColour(Band(d * calc::kPercent));
    }

    // One rectangle per run of points of the same colour along each column of temperature.
    void DrawBands() {
        svg_.Open("g", {{"id", "colour-bands"}});
        const std::size_t columns = scan_.temperatures.size();
        const std::size_t rows = scan_.gaugePressures.size();
        for (std::size_t i = 0; i < columns; ++i) {
            const auto [left, right] = x_.Cell(scan_.temperatures, i);
            for (std::size_t start = 0; start < rows;) {
                const std::string colour = PointColour(scan_.Deviation(i, start));
                std::size_t end = start + 1;
                while (end < rows && PointColour(scan_.Deviation(i, end)) == colour) {
                    ++end;
                }
                const auto [top1, bottom1] = y_.Cell(scan_.gaugePressures, start);
                const auto [top2, bottom2] = y_.Cell(scan_.gaugePressures, end - 1);
                const double top = std::min(top1, top2);
                const double bottom = std::max(bottom1, bottom2);
                // A thin outline of the same colour closes the hairline seams between neighbours.
                svg_.Element("rect", {{"x", SvgNumber(left)}, {"y", SvgNumber(top)}, {"width", SvgNumber(right - left)},
                                      {"height", SvgNumber(bottom - top)}, {"fill", colour}, {"stroke", colour},
                                      {"stroke-width", "0.5"}});
                start = end;
            }
        }
        svg_.Close();
    }

    void DrawContours() {
        GridField field;
        for (std::size_t i = 0; i < scan_.temperatures.size(); ++i) {
            field.xs.push_back(x_.GridPixel(scan_.temperatures, i));
        }
        for (std::size_t j = 0; j < scan_.gaugePressures.size(); ++j) {
            field.ys.push_back(y_.GridPixel(scan_.gaugePressures, j));
        }
        for (const Extended d : scan_.deviations) {
            field.values.push_back(HasValue(d) ? (d * calc::kPercent).ToDouble() : std::nan(""));
        }
        svg_.Open("g", {{"id", "contours"}, {"fill", "none"}, {"stroke", "black"}, {"stroke-width", "0.9"}});
        std::vector<Label> labels;
        for (const Extended level : levels_) {
            for (const Polyline& line : ContourLines(field, level.ToDouble())) {
                std::string path;
                double length = 0;
                for (std::size_t k = 0; k < line.size(); ++k) {
                    path += (k == 0 ? "M" : " L") + SvgNumber(line[k].x) + " " + SvgNumber(line[k].y);
                    if (k > 0) {
                        length += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
                    }
                }
                svg_.Element("path", {{"d", path}});
                if (length >= kShortestLabelledLine) {
                    labels.push_back({PointHalfway(line, length), "middle", calc::FormatResult(level, scan_.separator)});
                }
            }
        }
        svg_.Close();
        DrawLabels("contour-labels", {{"font-size", "11"}, {"text-anchor", "middle"}}, labels);
    }

    // Texts over a white halo, drawn as a copy underneath: it keeps them legible over lines and
    // colours in any renderer.
    void DrawLabels(std::string_view id, SvgAttributes style, const std::vector<Label>& labels) {
        svg_.Open("g", {{"id", std::string(id)}, {"font-family", "sans-serif"}, {"dominant-baseline", "central"}});
        svg_.Open("g", style);
        for (const bool halo : {true, false}) {
            svg_.Open("g", halo ? SvgAttributes{{"fill", "white"}, {"stroke", "white"}, {"stroke-width", "3"},
                                                {"stroke-linejoin", "round"}}
                                : SvgAttributes{{"fill", "black"}});
            for (const Label& label : labels) {
                svg_.TextElement("text", {{"x", SvgNumber(label.at.x)}, {"y", SvgNumber(label.at.y)},
                                          {"text-anchor", label.anchor}}, label.text);
            }
            svg_.Close();
        }
        svg_.Close();
        svg_.Close();
    }

    static constexpr double kShortestLabelledLine = 80;

    static PlanePoint PointHalfway(const Polyline& line, double length) {
        double remaining = length / 2;
        for (std::size_t k = 1; k < line.size(); ++k) {
            const double piece = std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
            if (piece >= remaining && piece > 0) {
                const double f = remaining / piece;
                return {line[k - 1].x + f * (line[k].x - line[k - 1].x), line[k - 1].y + f * (line[k].y - line[k - 1].y)};
            }
            remaining -= piece;
        }
        return line.back();
    }

    void DrawAxes() {
        svg_.Open("g", {{"id", "axes"}, {"font-size", "12"}, {"font-family", "sans-serif"}, {"stroke", "black"}});
        for (const Extended t : x_.Ticks()) {
            const std::string x = SvgNumber(x_.Pixel(t));
            svg_.Element("line", {{"x1", x}, {"y1", SvgNumber(kPlotBottom)}, {"x2", x}, {"y2", SvgNumber(kPlotBottom + 6)}});
            svg_.TextElement("text", {{"x", x}, {"y", SvgNumber(kPlotBottom + 20)}, {"text-anchor", "middle"},
                                      {"stroke", "none"}},
                             calc::FormatResult(t, scan_.separator));
        }
        for (const Extended g : y_.Ticks()) {
            const std::string y = SvgNumber(y_.Pixel(g));
            svg_.Element("line", {{"x1", SvgNumber(kMapPlotLeft - 6)}, {"y1", y}, {"x2", SvgNumber(kMapPlotLeft)}, {"y2", y}});
            svg_.TextElement("text", {{"x", SvgNumber(kMapPlotLeft - 9)}, {"y", y}, {"text-anchor", "end"},
                                      {"dominant-baseline", "central"}, {"stroke", "none"}},
                             calc::FormatResult(g, scan_.separator));
        }
        svg_.TextElement("text", {{"x", SvgNumber(kMapPlotLeft + kMapPlotWidth / 2)}, {"y", SvgNumber(kPlotBottom + 42)},
                                  {"text-anchor", "middle"}, {"font-size", "14"}, {"stroke", "none"}},
                         "Температура, °C");
        const std::string middle = SvgNumber(kMapPlotTop + kMapPlotHeight / 2);
        svg_.TextElement("text", {{"transform", "translate(22 " + middle + ") rotate(-90)"},
                                  {"text-anchor", "middle"}, {"font-size", "14"}, {"stroke", "none"}},
                         "Давление изб., кПа");
        svg_.Close();
    }

    // The bands stacked from the smallest ΔQ at the bottom, each boundary labelled with its level.
    void DrawLegend() {
        svg_.Open("g", {{"id", "legend"}, {"font-size", "12"}, {"font-family", "sans-serif"}});
        svg_.TextElement("text", {{"x", SvgNumber(kLegendLeft)}, {"y", SvgNumber(kMapPlotTop - 10)}}, "ΔQ, %");
        const std::size_t bands = levels_.size() + 1;
        const double bandHeight = kMapPlotHeight / static_cast<double>(bands);
        const double labelX = kLegendLeft + kLegendWidth + 6;
        if (low_) {
            for (std::size_t band = 0; band < bands; ++band) {
                const double top = kPlotBottom - static_cast<double>(band + 1) * bandHeight;
                svg_.Element("rect", {{"x", SvgNumber(kLegendLeft)}, {"y", SvgNumber(top)}, {"width", SvgNumber(kLegendWidth)},
                                      {"height", SvgNumber(bandHeight)}, {"fill", BandColour(band)}, {"stroke", "black"},
                                      {"stroke-width", "0.5"}});
                const Extended boundary = band == 0 ? *low_ : levels_[band - 1];
                LegendLabel(labelX, kPlotBottom - static_cast<double>(band) * bandHeight, calc::FormatResult(boundary, scan_.separator));
            }
            LegendLabel(labelX, kMapPlotTop, calc::FormatResult(*high_, scan_.separator));
        }
        double keyY = kPlotBottom + 30;
        for (const auto& [present, colour, text] :
             {std::tuple{!scan_.faults.empty(), kFaultColour, "сбой вычисления"},
              std::tuple{!scan_.negativeZ1.empty(), kNegativeZ1Colour, "Z1 < 0"}}) {
            if (present) {
                svg_.Element("rect", {{"x", SvgNumber(kLegendLeft)}, {"y", SvgNumber(keyY - 8)}, {"width", "16"},
                                      {"height", "16"}, {"fill", colour}, {"stroke", "black"}, {"stroke-width", "0.5"}});
                LegendLabel(kLegendLeft + 22, keyY, text);
                keyY += 22;
            }
        }
        svg_.Close();
    }

    void LegendLabel(double x, double y, std::string_view text) {
        svg_.TextElement("text", {{"x", SvgNumber(x)}, {"y", SvgNumber(y)}, {"dominant-baseline", "central"}}, text);
    }

    struct Mark {
        std::string id;
        PlanePoint at;
        bool filled;
        std::string label;
    };

    // The corners and the grid maximum, each labelled where no label covers another or a mark.
    void DrawMarks() {
        std::vector<Mark> marks;
        constexpr std::array<const char*, 4> kNames = {"T1P1", "T1P2", "T2P1", "T2P2"};
        for (std::size_t k = 0; k < 4; ++k) {
            const calc::PointEvaluation& corner = scan_.corners[k];
            const Extended t = k < 2 ? scan_.temperatures.front() : scan_.temperatures.back();
            const Extended g = k % 2 == 0 ? scan_.gaugePressures.front() : scan_.gaugePressures.back();
            const std::string value = corner.fault ? "сбой" : corner.d.SignBit() ? "Z1 < 0" : Percent(corner.d, scan_.separator);
            marks.push_back({std::string("corner-") + kNames[k], {x_.Pixel(t), y_.Pixel(g)}, false,
                             std::string(kNames[k]) + ": " + value});
        }
        if (scan_.maximum) {
            const calc::GridIndex at = scan_.maximum->point;
            marks.push_back({"grid-maximum",
                             {x_.GridPixel(scan_.temperatures, at.i), y_.GridPixel(scan_.gaugePressures, at.j)}, true,
                             "макс. " + Percent(scan_.maximum->d, scan_.separator)});
        }
        svg_.Open("g", {{"id", "marks"}});
        std::vector<Box> taken;
        for (const Mark& mark : marks) {
            const double r = mark.filled ? 6 : 5;
            svg_.Element("circle", {{"id", mark.id}, {"cx", SvgNumber(mark.at.x)}, {"cy", SvgNumber(mark.at.y)},
                                    {"r", SvgNumber(r)}, {"fill", mark.filled ? "black" : "white"},
                                    {"stroke", mark.filled ? "white" : "black"}, {"stroke-width", "1.5"}});
            const double outer = r + 0.75;  // half the stroke lies outside the radius
            taken.push_back({mark.at.x - outer, mark.at.y - outer, mark.at.x + outer, mark.at.y + outer});
        }
        svg_.Close();
        std::vector<Label> labels;
        for (const Mark& mark : marks) {
            labels.push_back(PlaceLabel(mark.at, mark.label, taken));
        }
        DrawLabels("mark-labels", {{"font-size", SvgNumber(kMarkFontSize)}, {"font-weight", "bold"}}, labels);
    }

    std::string Text(std::string_view field) const { return calc::TextOf(inputs_, field); }

    // The result row of a maximum without its closing period, for the middle of a sentence.
    std::string Place(const calc::ScanMaximum& m) const {
        std::string row = form::ResultRow(m, scan_.separator);
        return row.substr(0, row.size() - std::string_view(".\n").size());
    }

    void DrawCaption() {
        std::vector<std::string> lines = {
            "Температура от " + Text("T1Edit") + " до " + Text("T2Edit") + " °C, давление изб. от " + Text("P1Edit") +
                " до " + Text("P2Edit") + " кПа, давление атм. " + Text("PaEdit") + " кПа; сетка " +
                std::to_string(scan_.temperatures.size()) + " × " + std::to_string(scan_.gaugePressures.size()) + " точек.",
            "Состав газа, прошитый в ТОМЛ-1: N2 " + Text("N2Edit") + ", CO2 " + Text("CO2Edit") + ", ρ " + Text("RoEdit") +
                " кг/м³.",
            "Состав газа измененный: N2 " + Text("NewN2Edit") + ", CO2 " + Text("NewCO2Edit") + ", ρ " +
                Text("NewRoEdit") + " кг/м³.",
            std::string("По углам: ") + (scan_.cornerMaximum ? Place(*scan_.cornerMaximum) : "нет результата") +
                "; по сетке: " + (scan_.maximum ? Place(*scan_.maximum) : "нет результата") + ".",
        };
        if (!scan_.faults.empty() || !scan_.negativeZ1.empty()) {
            lines.push_back("Точек со сбоем вычисления: " + std::to_string(scan_.faults.size()) + ", с Z1 < 0: " +
                            std::to_string(scan_.negativeZ1.size()) + " (серые).");
        }
        svg_.Open("g", {{"id", "caption"}, {"font-size", "12"}, {"font-family", "sans-serif"}});
        double y = kPlotBottom + 80;
        for (const std::string& line : lines) {
            svg_.TextElement("text", {{"x", "20"}, {"y", SvgNumber(y)}}, line);
            y += 18;
        }
        svg_.Close();
    }

    const calc::RangeScan& scan_;
    const calc::FieldTable& inputs_;
    AxisScale x_;
    AxisScale y_;
    SvgWriter svg_;
    std::optional<Extended> low_, high_;  // the smallest and largest ΔQ, %, of the points with a value
    std::vector<Extended> levels_;        // the contour levels, % , ascending
};

}  // namespace

std::string DrawRangeMap(const calc::RangeScan& scan, const calc::FieldTable& inputs) {
    return MapDrawing(scan, inputs).Draw();
}

}  // namespace map
