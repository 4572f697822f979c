#include "map/label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>


namespace map {
namespace {

constexpr double kLabelLineHeight = 18;
constexpr double kShortestLabelledLine = 80;

// How far below (`vertical` > 0) or above (< 0) a mark the label's centre lies on its `line`-th line
// out from the mark, or level with it (0).
double LineOffset(double vertical, int line) {
    const double further = kLabelLineHeight * (line - 1);
    return vertical > 0 ? 14 + further : vertical < 0 ? -13 - further : 0;
}

double PieceLength(PlanePoint a, PlanePoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The point `distance` along `line` from its start, which lies within its length.
PlanePoint PointAlong(const Polyline& line, double distance) {
    for (std::size_t k = 1; k < line.size(); ++k) {
        const double piece = PieceLength(line[k - 1], line[k]);
        if (piece >= distance && piece > 0) {
            const double f = distance / piece;
            return {line[k - 1].x + f * (line[k].x - line[k - 1].x), line[k - 1].y + f * (line[k].y - line[k - 1].y)};
        }
        distance -= piece;
    }
    return line.back();
}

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

Box PlotBox(const MapLayout& layout) {
    return {layout.plotLeft, layout.plotTop, layout.PlotRight(), layout.PlotBottom()};
}

}  // namespace

Label PlaceLabel(PlanePoint at, std::string text, std::vector<Box>& taken, const MapLayout& layout) {
    const Box plot = PlotBox(layout);
    const double sideways = at.x > layout.plotLeft + layout.plotWidth / 2 ? -1 : 1;
    const double downwards = at.y > layout.plotTop + layout.plotHeight / 2 ? -1 : 1;
    std::optional<Label> fallback;
    for (int line = 1; line <= static_cast<int>(layout.plotHeight / kLabelLineHeight); ++line) {
        const std::vector<double> verticals =
            line == 1 ? std::vector{downwards, -downwards, 0.0} : std::vector{downwards, -downwards};
        for (const double vertical : verticals) {
            for (const double horizontal : {sideways, -sideways}) {
                Label label{{at.x + 10 * horizontal, at.y + LineOffset(vertical, line)}, horizontal > 0 ? "start" : "end",
                            text};
                const Box box = TextBox(label, layout.markFontSize);
                if (!box.Within(plot)) {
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
    Label label = fallback.value_or(Label{at, "middle", std::move(text)});
    taken.push_back(TextBox(label, layout.markFontSize));
    return label;
}

std::optional<Label> PlaceContourLabel(const Polyline& line, std::string text, std::vector<Box>& taken,
                                       const MapLayout& layout) {
    double length = 0;
    for (std::size_t k = 1; k < line.size(); ++k) {
        length += PieceLength(line[k - 1], line[k]);
    }
    if (!(length >= kShortestLabelledLine)) {
        return std::nullopt;
    }
    // Eighths along the line, nearest the middle first.
    for (const int eighths : {4, 3, 5, 2, 6, 1, 7}) {
        Label label{PointAlong(line, length * eighths / 8), "middle", text};
        const Box box = TextBox(label, layout.contourFontSize);
        if (box.Within(PlotBox(layout)) &&
            std::none_of(taken.begin(), taken.end(), [&](const Box& other) { return other.Overlaps(box); })) {
            taken.push_back(box);
            return label;
        }
    }
    return std::nullopt;
}

}  // namespace map
