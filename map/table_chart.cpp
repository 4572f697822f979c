#include "map/table_chart.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "calc/format_result.h"
#include "calc/utf8.h"
#include "form/captions.h"
#include "map/axis_scale.h"
#include "map/svg_writer.h"

namespace map {
namespace {

using extended::Extended;

constexpr int kValueTickParts = 6;  // round steps on the ΔQ axis, as many as the map's pressure axis has
constexpr double kChartWidth = 1000;
constexpr double kChartHeight = 580;
constexpr double kChartLeft = 90;
constexpr double kChartTop = 50;
constexpr double kChartPlotWidth = 740;
constexpr double kChartPlotHeight = 400;
constexpr double kChartRight = kChartLeft + kChartPlotWidth;
constexpr double kChartBottom = kChartTop + kChartPlotHeight;

// Values stop this far inside the plot, so that no mark or bar end lies on its frame.
constexpr double kValueInset = 12;
// The narrowest slot that still has a mark for its row.
constexpr double kNarrowestMarkedSlot = 5;
constexpr double kMarkRadius = 3;
// The line keeps every row up to this many rows per unit of width.
constexpr double kLinePointsPerUnit = 2;
constexpr std::size_t kLongestRowLabel = 20;
constexpr std::size_t kLongestAxisTitle = 80;
constexpr std::size_t kLongestValueText = 24;  // FormatResult writes at most 22 characters
constexpr double kRowLabelFontSize = 11;
constexpr double kRowLabelGap = 6;

const char* const kDataColour = "#3b528b";  // the blue of the map's colour scale
const char* const kNoResultColour = "#d9d9d9";
const char* const kGridColour = "#e6e6e6";

// `text` cut to at most `longest` characters, the last of them "…" where it was longer; a malformed
// sequence becomes U+FFFD, so the text is valid UTF-8 and XML. Reads no further than it keeps.
std::string ShortText(std::string_view text, std::size_t longest) {
    std::string kept;
    std::size_t keptBytes = 0;  // `kept` up to the character before the last, where "…" would go
    std::size_t i = 0;
    for (std::size_t characters = 0; i < text.size(); ++characters) {
        if (characters == longest) {
            kept.resize(keptBytes);
            return kept + "…";
        }
        if (characters + 1 == longest) {
            keptBytes = kept.size();
        }
        const char32_t c = calc::DecodeUtf8(text, i);
        calc::AppendUtf8(kept, c == 0xFFFE || c == 0xFFFF ? calc::kReplacementCharacter : c);  // not characters in XML
    }
    return kept;
}

std::size_t Characters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool Drawn(const ChartRow& row) {
    return row.deltaQ && !row.deltaQ->IsNaN() && !row.deltaQ->IsInf();
}

// The least of 1, 2, 5, 10, 20, 50 … rows whose slots together are at least `width` wide.
std::size_t LabelStep(double slot, double width) {
    std::size_t step = 1;
    for (int k = 0; static_cast<double>(step) * slot < width; ++k) {
        step = k % 3 == 1 ? step / 2 * 5 : step * 2;
    }
    return step;
}

// The chart laid out from its parts: grey bands under the grid, the values over it, the frame, the
// axes around it, the maximum beside it and the caption below.
class ChartDrawing {
public:
    ChartDrawing(std::span<const ChartRow> rows, std::string_view labelHeader, char separator)
        : rows_(rows),
          labelHeader_(labelHeader),
          separator_(separator),
          slot_(kChartPlotWidth / static_cast<double>(std::max<std::size_t>(rows.size(), 1))),
          bars_(rows.size() < kFewestLineRows),
          maximum_(FirstLargest(rows)),
          y_(ValueScale(rows, bars_)),
          svg_(kChartWidth, kChartHeight) {}

    std::string Draw() {
        svg_.Element("rect", {{"width", SvgNumber(kChartWidth)}, {"height", SvgNumber(kChartHeight)}, {"fill", "white"}});
        svg_.TextElement("text", {{"x", SvgNumber(kChartLeft + kChartPlotWidth / 2)}, {"y", "30"}, {"text-anchor", "middle"},
                                  {"font-size", "17"}, {"font-family", "sans-serif"}},
                         form::DeltaQCaption() + " по строкам таблицы");
        DrawNoResultBands();
        if (maximum_) {
            DrawGrid();
            if (bars_) {
                DrawBars();
            } else {
                DrawLine();
            }
            DrawMaximumLine();
        } else {
            svg_.TextElement("text", {{"id", "no-values"}, {"x", SvgNumber(kChartLeft + kChartPlotWidth / 2)},
                                      {"y", SvgNumber(kChartTop + kChartPlotHeight / 2)}, {"text-anchor", "middle"},
                                      {"dominant-baseline", "central"}, {"font-size", "14"}, {"font-family", "sans-serif"}},
                             "Нет строк с результатом");
        }
        svg_.Element("rect", {{"id", "plot-area"}, {"x", SvgNumber(kChartLeft)}, {"y", SvgNumber(kChartTop)},
                              {"width", SvgNumber(kChartPlotWidth)}, {"height", SvgNumber(kChartPlotHeight)},
                              {"fill", "none"}, {"stroke", "black"}});
        DrawValueAxis();
        DrawRowAxis();
        DrawCaption();
        return svg_.Finish();
    }

private:
    static std::optional<std::size_t> FirstLargest(std::span<const ChartRow> rows) {
        std::optional<std::size_t> largest;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (Drawn(rows[k]) && (!largest || *rows[k].deltaQ > *rows[*largest].deltaQ)) {
                largest = k;
            }
        }
        return largest;
    }

    // From the smallest value to the largest, zero included for bars; degenerate without values.
    static AxisScale ValueScale(std::span<const ChartRow> rows, bool bars) {
        std::optional<Extended> low, high;
        for (const ChartRow& row : rows) {
            if (Drawn(row)) {
                low = low ? std::min(*low, *row.deltaQ) : *row.deltaQ;
                high = high ? std::max(*high, *row.deltaQ) : *row.deltaQ;
            }
        }
        if (bars) {
            low = std::min(low.value_or(Extended()), Extended());
            high = std::max(high.value_or(Extended()), Extended());
        }
        return AxisScale(low.value_or(Extended()), high.value_or(Extended()), kChartBottom - kValueInset, kChartTop + kValueInset);
    }

    double RowX(std::size_t k) const { return kChartLeft + (static_cast<double>(k) + 0.5) * slot_; }
    double ValueY(std::size_t k) const { return y_.Pixel(*rows_[k].deltaQ); }

    // The slot's share of the line: rows one apart, or within the same half unit of width.
    std::size_t LineColumn(std::size_t k) const {
        const auto columns = static_cast<std::size_t>(kChartPlotWidth * kLinePointsPerUnit);
        return rows_.size() <= columns ? k : k * columns / rows_.size();
    }

    // A band over each run of rows without a value; runs that meet in one line column are one band.
    void DrawNoResultBands() {
        svg_.Open("g", {{"id", "no-result"}, {"fill", kNoResultColour}});
        std::optional<std::pair<std::size_t, std::size_t>> band;  // its first row and the row past its last
        const auto drawBand = [&] {
            const double left = kChartLeft + static_cast<double>(band->first) * slot_;
            const double right = kChartLeft + static_cast<double>(band->second) * slot_;
            svg_.Element("rect", {{"x", SvgNumber(left)}, {"y", SvgNumber(kChartTop)}, {"width", SvgNumber(right - left)},
                                  {"height", SvgNumber(kChartPlotHeight)}});
        };
        for (std::size_t k = 0; k < rows_.size(); ++k) {
            if (Drawn(rows_[k])) {
                continue;
            }
            if (band && (band->second == k || LineColumn(band->second - 1) == LineColumn(k))) {
                band->second = k + 1;
                continue;
            }
            if (band) {
                drawBand();
            }
            band = {k, k + 1};
        }
        if (band) {
            drawBand();
        }
        svg_.Close();
    }

    void DrawGrid() {
        svg_.Open("g", {{"id", "grid"}, {"stroke", kGridColour}});
        for (const Extended tick : y_.Ticks(kValueTickParts)) {
            const std::string at = SvgNumber(y_.Pixel(tick));
            svg_.Element("line", {{"x1", SvgNumber(kChartLeft)}, {"y1", at}, {"x2", SvgNumber(kChartRight)}, {"y2", at}});
        }
        svg_.Close();
    }

    void DrawBars() {
        const double zero = y_.Pixel(Extended());
        const double width = std::min(slot_ * 0.6, 60.0);
        svg_.Open("g", {{"id", "bars"}, {"fill", kDataColour}});
        for (std::size_t k = 0; k < rows_.size(); ++k) {
            if (Drawn(rows_[k])) {
                const double value = ValueY(k);
                const double top = std::min(zero, value);
                const double bottom = std::max(zero, value);
                svg_.Element("rect", {{"x", SvgNumber(RowX(k) - width / 2)}, {"y", SvgNumber(top)},
                                      {"width", SvgNumber(width)}, {"height", SvgNumber(bottom - top)}});
            }
        }
        svg_.Close();
        svg_.Element("line", {{"id", "zero-line"}, {"x1", SvgNumber(kChartLeft)}, {"y1", SvgNumber(zero)},
                              {"x2", SvgNumber(kChartRight)}, {"y2", SvgNumber(zero)}, {"stroke", "black"}});
    }

    // The rows with a value as one path, a subpath for each run between gaps. Within a line column
    // only the first, lowest, highest and last rows are kept: they draw the same strokes. A gap within
    // one column does not break the line; its band shows it.
    void DrawLine() {
        std::string path;
        std::size_t pointsInRun = 0;
        std::vector<std::size_t> column;  // the rows kept of the current line column
        const auto byValue = [&](std::size_t a, std::size_t b) { return *rows_[a].deltaQ < *rows_[b].deltaQ; };
        const auto writeColumn = [&] {
            std::sort(column.begin(), column.end());
            column.erase(std::unique(column.begin(), column.end()), column.end());
            for (const std::size_t k : column) {
                path += (pointsInRun == 0 ? (path.empty() ? "M" : " M") : " L") + SvgNumber(RowX(k)) + " " +
                        SvgNumber(ValueY(k));
                ++pointsInRun;
            }
            column.clear();
        };
        const auto endRun = [&] {
            if (pointsInRun == 1) {
                path += " h0";  // a lone row between gaps still shows, as a dot of the round cap
            }
            pointsInRun = 0;
        };
        bool gap = false;
        for (std::size_t k = 0; k < rows_.size(); ++k) {
            if (!Drawn(rows_[k])) {
                gap = true;
                continue;
            }
            if (column.empty() || LineColumn(column.back()) == LineColumn(k)) {
                column.push_back(k);
                if (column.size() > 4) {
                    const auto [lowest, highest] = std::minmax_element(column.begin() + 1, column.end() - 1, byValue);
                    column = {column.front(), *lowest, *highest, column.back()};
                }
            } else {
                writeColumn();
                if (gap) {
                    endRun();
                }
                column.push_back(k);
            }
            gap = false;
        }
        writeColumn();
        endRun();
        svg_.Element("path", {{"id", "line"}, {"d", path}, {"fill", "none"}, {"stroke", kDataColour}, {"stroke-width", "1.5"},
                              {"stroke-linejoin", "round"}, {"stroke-linecap", "round"}});
        if (slot_ >= kNarrowestMarkedSlot) {
            svg_.Open("g", {{"id", "marks"}, {"fill", "white"}, {"stroke", kDataColour}, {"stroke-width", "1.5"}});
            for (std::size_t k = 0; k < rows_.size(); ++k) {
                if (Drawn(rows_[k])) {
                    svg_.Element("circle", {{"cx", SvgNumber(RowX(k))}, {"cy", SvgNumber(ValueY(k))}, {"r", SvgNumber(kMarkRadius)}});
                }
            }
            svg_.Close();
        }
    }

    void DrawMaximumLine() {
        const std::string at = SvgNumber(ValueY(*maximum_));
        svg_.Open("g", {{"id", "maximum"}, {"font-size", "12"}, {"font-family", "sans-serif"}});
        svg_.Element("line", {{"id", "maximum-line"}, {"x1", SvgNumber(kChartLeft)}, {"y1", at}, {"x2", SvgNumber(kChartRight + 6)},
                              {"y2", at}, {"stroke", "black"}, {"stroke-dasharray", "6 4"}});
        const double x = kChartRight + 9;
        svg_.TextElement("text", {{"x", SvgNumber(x)}, {"y", SvgNumber(ValueY(*maximum_) - 8)}, {"dominant-baseline", "central"}},
                         "макс.");
        svg_.TextElement("text", {{"x", SvgNumber(x)}, {"y", SvgNumber(ValueY(*maximum_) + 8)}, {"dominant-baseline", "central"},
                                  {"font-weight", "bold"}},
                         ShortText(rows_[*maximum_].deltaQText, kLongestValueText));
        svg_.Close();
    }

    void DrawValueAxis() {
        svg_.Open("g", {{"id", "value-axis"}, {"font-size", "12"}, {"font-family", "sans-serif"}, {"stroke", "black"}});
        if (maximum_) {
            for (const Extended tick : y_.Ticks(kValueTickParts)) {
                const std::string at = SvgNumber(y_.Pixel(tick));
                svg_.Element("line", {{"x1", SvgNumber(kChartLeft - 6)}, {"y1", at}, {"x2", SvgNumber(kChartLeft)}, {"y2", at}});
                svg_.TextElement("text", {{"x", SvgNumber(kChartLeft - 9)}, {"y", at}, {"text-anchor", "end"},
                                          {"dominant-baseline", "central"}, {"stroke", "none"}},
                                 calc::FormatResult(tick, separator_));
            }
        }
        svg_.TextElement("text", {{"id", "value-title"}, {"transform", "translate(22 " + SvgNumber(kChartTop + kChartPlotHeight / 2) + ") rotate(-90)"},
                                  {"text-anchor", "middle"}, {"font-size", "14"}, {"stroke", "none"}},
                         form::DeltaQCaption());
        svg_.Close();
    }

    // The row labels, thinned to a round step at which the widest of them fits: estimated as in the
    // map, wide enough for Cyrillic letters and bold digits of the common sans-serif faces.
    void DrawRowAxis() {
        svg_.Open("g", {{"id", "row-axis"}, {"font-size", SvgNumber(kRowLabelFontSize)}, {"font-family", "sans-serif"},
                        {"stroke", "black"}});
        std::vector<std::string> labels(rows_.size());
        std::size_t widest = 0;
        for (std::size_t k = 0; k < rows_.size(); ++k) {
            labels[k] = rows_[k].label.empty() ? std::to_string(k + 1) : ShortText(rows_[k].label, kLongestRowLabel);
            widest = std::max(widest, Characters(labels[k]));
        }
        const std::size_t step = LabelStep(slot_, static_cast<double>(widest) * 0.7 * kRowLabelFontSize + kRowLabelGap);
        for (std::size_t k = 0; k < rows_.size(); k += step) {
            const std::string at = SvgNumber(RowX(k));
            svg_.Element("line", {{"x1", at}, {"y1", SvgNumber(kChartBottom)}, {"x2", at}, {"y2", SvgNumber(kChartBottom + 6)}});
            svg_.TextElement("text", {{"x", at}, {"y", SvgNumber(kChartBottom + 20)}, {"text-anchor", "middle"}, {"stroke", "none"}},
                             labels[k]);
        }
        const std::string title = labelHeader_.empty() ? "Строка таблицы" : ShortText(labelHeader_, kLongestAxisTitle);
        svg_.TextElement("text", {{"id", "row-title"}, {"x", SvgNumber(kChartLeft + kChartPlotWidth / 2)},
                                  {"y", SvgNumber(kChartBottom + 44)}, {"text-anchor", "middle"}, {"font-size", "14"},
                                  {"stroke", "none"}},
                         title);
        svg_.Close();
    }

    void DrawCaption() {
        const auto withoutResult = static_cast<std::size_t>(
            std::count_if(rows_.begin(), rows_.end(), [](const ChartRow& row) { return !Drawn(row); }));
        svg_.Open("g", {{"id", "caption"}, {"font-size", "12"}, {"font-family", "sans-serif"}});
        const double y = kChartBottom + 80;
        const std::string counts =
            "Строк таблицы: " + std::to_string(rows_.size()) + ", без результата: " + std::to_string(withoutResult) + ".";
        svg_.TextElement("text", {{"x", "20"}, {"y", SvgNumber(y)}, {"dominant-baseline", "central"}}, counts);
        if (withoutResult > 0) {
            svg_.Element("rect", {{"x", "20"}, {"y", SvgNumber(y + 22 - 8)}, {"width", "16"}, {"height", "16"},
                                  {"fill", kNoResultColour}, {"stroke", "black"}, {"stroke-width", "0.5"}});
            svg_.TextElement("text", {{"x", "42"}, {"y", SvgNumber(y + 22)}, {"dominant-baseline", "central"}},
                             "строка без результата");
        }
        svg_.Close();
    }

    std::span<const ChartRow> rows_;
    std::string_view labelHeader_;
    char separator_;
    double slot_;
    bool bars_;
    std::optional<std::size_t> maximum_;  // the first row with the largest value
    AxisScale y_;
    SvgWriter svg_;
};

}  // namespace

std::string TableChartSvg(std::span<const ChartRow> rows, std::string_view labelHeader, char separator) {
    return ChartDrawing(rows, labelHeader, separator).Draw();
}

}  // namespace map
