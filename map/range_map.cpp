#include "map/range_map.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calc_btn_click.h"
#include "calc/command_run.h"
#include "calc/fields.h"
#include "calc/format_result.h"
#include "extended/extended.h"
#include "form/captions.h"
#include "map/axes.h"
#include "map/axis_scale.h"
#include "map/colour_bands.h"
#include "map/contours.h"
#include "map/label_placement.h"
#include "map/scan_field.h"
#include "map/scan_words.h"
#include "map/svg_writer.h"

namespace map {
namespace {

using extended::Extended;

std::string Percent(Extended fraction, char separator) {
    return calc::FormatResult(fraction * calc::kPercent, separator);
}

std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The first `count` characters of UTF-8 `text`.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        if ((text[at] & 0xC0) != 0x80 && seen++ == count) {
            break;
        }
    }
    return text.substr(0, at);
}

// `line` broken at spaces into lines of at most `limit` characters; a word longer than that is cut,
// "…" ending what is kept of it.
std::vector<std::string> Wrapped(std::string_view line, std::size_t limit) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        std::string word(line.substr(start, end - start));
        if (Characters(word) > limit) {
            word = std::string(FirstCharacters(word, limit - 1)) + "…";
        }
        if (!current.empty() && Characters(current) + 1 + Characters(word) > limit) {
            lines.push_back(std::move(current));
            current.clear();
        }
        current += (current.empty() ? "" : " ") + word;
        start = end + 1;
    }
    lines.push_back(std::move(current));
    return lines;
}

// The picture laid out from its parts: the bands under the contours, the plot's frame, the axes and
// legend around it, the marks on top and the caption below.
class MapDrawing {
public:
    MapDrawing(const calc::RangeScan& scan, const calc::FieldTable& inputs, const MapLayout& layout)
        : scan_(scan),
          inputs_(inputs),
          layout_(layout),
          x_(scan.temperatures.front(), scan.temperatures.back(), layout.plotLeft, layout.PlotRight()),
          y_(scan.gaugePressures.front(), scan.gaugePressures.back(), layout.PlotBottom(), layout.plotTop),
          bands_(scan),
          caption_(CaptionLines()),
          height_(std::max(layout.height, layout.captionTop + static_cast<double>(caption_.size()) *
                                                                  layout.captionLineHeight)),
          svg_(layout.width, height_) {}

    std::string Draw() {
        svg_.Element("rect", {{"width", SvgNumber(layout_.width)}, {"height", SvgNumber(height_)}, {"fill", "white"}});
        svg_.TextElement("text", {{"x", SvgNumber(layout_.plotLeft + layout_.plotWidth / 2)},
                                  {"y", SvgNumber(layout_.titleY)}, {"text-anchor", "middle"},
                                  {"font-size", SvgNumber(layout_.titleFontSize)}, {"font-family", "sans-serif"}},
                         form::DeltaQCaption() + " по диапазону температуры и давления");
        bands_.DrawBands(svg_, x_, y_);
        // The marks' labels are placed first: the contour labels keep clear of them and of each other.
        const std::vector<Mark> marks = Marks();
        std::vector<Box> taken;
        const std::vector<Label> markLabels = PlaceMarkLabels(marks, taken);
        DrawContours(taken);
        svg_.Element("rect", {{"id", "plot-area"}, {"x", SvgNumber(layout_.plotLeft)},
                              {"y", SvgNumber(layout_.plotTop)}, {"width", SvgNumber(layout_.plotWidth)},
                              {"height", SvgNumber(layout_.plotHeight)}, {"fill", "none"}, {"stroke", "black"}});
        DrawAxes(svg_, x_, y_, scan_.separator, layout_);
        bands_.DrawLegend(svg_, layout_);
        DrawMarks(marks, markLabels);
        DrawCaption();
        return svg_.Finish();
    }

private:
    void DrawContours(std::vector<Box>& taken) {
        const GridField field = ScanField(scan_, x_, y_);
        svg_.Open("g", {{"id", "contours"}, {"fill", "none"}, {"stroke", "black"}, {"stroke-width", "0.9"}});
        std::vector<Label> labels;
        for (const Extended level : bands_.Levels()) {
            const std::string text = calc::FormatResult(level, scan_.separator);
            for (const Polyline& line : ContourLines(field, level.ToDouble())) {
                std::string path;
                for (std::size_t k = 0; k < line.size(); ++k) {
                    path += (k == 0 ? "M" : " L") + SvgNumber(line[k].x) + " " + SvgNumber(line[k].y);
                }
                svg_.Element("path", {{"d", path}});
                if (std::optional<Label> label = PlaceContourLabel(line, text, taken, layout_)) {
                    labels.push_back(std::move(*label));
                }
            }
        }
        svg_.Close();
        DrawLabels("contour-labels", {{"font-size", SvgNumber(layout_.contourFontSize)}, {"text-anchor", "middle"}},
                   labels);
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

    struct Mark {
        std::string id;
        PlanePoint at;
        bool filled;
        std::string label;
    };

    // The corners and the grid maximum.
    std::vector<Mark> Marks() const {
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
        return marks;
    }

    static double Radius(const Mark& mark) { return mark.filled ? 6 : 5; }

    // Each mark's label, where there is room covering no other label and no mark; `taken` gets the
    // boxes of the marks and of their labels.
    std::vector<Label> PlaceMarkLabels(const std::vector<Mark>& marks, std::vector<Box>& taken) const {
        for (const Mark& mark : marks) {
            const double outer = Radius(mark) + 0.75;  // half the stroke lies outside the radius
            taken.push_back({mark.at.x - outer, mark.at.y - outer, mark.at.x + outer, mark.at.y + outer});
        }
        std::vector<Label> labels;
        for (const Mark& mark : marks) {
            labels.push_back(PlaceLabel(mark.at, mark.label, taken, layout_));
        }
        return labels;
    }

    void DrawMarks(const std::vector<Mark>& marks, const std::vector<Label>& labels) {
        svg_.Open("g", {{"id", "marks"}});
        for (const Mark& mark : marks) {
            svg_.Element("circle", {{"id", mark.id}, {"cx", SvgNumber(mark.at.x)}, {"cy", SvgNumber(mark.at.y)},
                                    {"r", SvgNumber(Radius(mark))}, {"fill", mark.filled ? "black" : "white"},
                                    {"stroke", mark.filled ? "white" : "black"}, {"stroke-width", "1.5"}});
        }
        svg_.Close();
        DrawLabels("mark-labels", {{"font-size", SvgNumber(layout_.markFontSize)}, {"font-weight", "bold"}}, labels);
    }

    std::string Text(const calc::FieldDefault& field) const { return calc::TextOf(inputs_, field.name); }

    // The inputs as typed and the maxima, wrapped where the layout wraps them.
    std::vector<std::string> CaptionLines() const {
        using calc::FieldNamed;
        std::vector<std::string> lines = {
            "Температура от " + Text(FieldNamed("T1Edit")) + " до " + Text(FieldNamed("T2Edit")) +
                " °C, давление изб. от " + Text(FieldNamed("P1Edit")) + " до " + Text(FieldNamed("P2Edit")) +
                " кПа, давление атм. " + Text(FieldNamed("PaEdit")) + " кПа; сетка " + GridSize(scan_) + " точек.",
            form::StoredCompositionCaption() + ": N2 " + Text(FieldNamed("N2Edit")) + ", CO2 " +
                Text(FieldNamed("CO2Edit")) + ", ρ " + Text(FieldNamed("RoEdit")) + " кг/м³.",
            form::ChangedCompositionCaption() + ": N2 " + Text(FieldNamed("NewN2Edit")) + ", CO2 " +
                Text(FieldNamed("NewCO2Edit")) + ", ρ " + Text(FieldNamed("NewRoEdit")) + " кг/м³.",
            MaximaSentence(scan_),
        };
        if (!scan_.faults.empty() || !scan_.negativeZ1.empty()) {
            lines.push_back("Точек со сбоем вычисления: " + std::to_string(scan_.faults.size()) + ", с Z1 < 0: " +
                            std::to_string(scan_.negativeZ1.size()) + " (серые).");
        }
        if (layout_.captionCharacters == 0) {
            return lines;
        }
        std::vector<std::string> wrapped;
        for (const std::string& line : lines) {
            const std::vector<std::string> parts = Wrapped(line, layout_.captionCharacters);
            wrapped.insert(wrapped.end(), parts.begin(), parts.end());
        }
        return wrapped;
    }

    void DrawCaption() {
        svg_.Open("g", {{"id", "caption"}, {"font-size", SvgNumber(layout_.textFontSize)},
                        {"font-family", "sans-serif"}});
        double y = layout_.captionTop;
        for (const std::string& line : caption_) {
            svg_.TextElement("text", {{"x", SvgNumber(layout_.captionLeft)}, {"y", SvgNumber(y)}}, line);
            y += layout_.captionLineHeight;
        }
        svg_.Close();
    }

    const calc::RangeScan& scan_;
    const calc::FieldTable& inputs_;
    const MapLayout& layout_;
    AxisScale x_;
    AxisScale y_;
    ColourBands bands_;
    std::vector<std::string> caption_;
    double height_;
    SvgWriter svg_;
};

}  // namespace

std::string DrawRangeMap(const calc::RangeScan& scan, const calc::FieldTable& inputs, const MapLayout& layout) {
    return MapDrawing(scan, inputs, layout).Draw();
}

}  // namespace map
