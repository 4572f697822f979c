#include "map/table_chart.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc/parse_number.h"
#include "svg_reader.h"

namespace map {
namespace {

// Rows with the ΔQ, % texts `values`, "" for a row without results, labelled by `labels` where given.
std::vector<ChartRow> ChartRows(const std::vector<std::string>& values, const std::vector<std::string>& labels = {},
                                char separator = ',') {
    std::vector<ChartRow> rows;
    for (std::size_t k = 0; k < values.size(); ++k) {
        ChartRow row{k < labels.size() ? labels[k] : "", std::nullopt, values[k]};
        if (!values[k].empty()) {
            row.deltaQ = calc::ParseNumber(values[k], separator);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// `count` rows whose ΔQ rises and falls between 0,01 and 0,0995 %, without results where `gap` says.
template <typename Gap>
std::vector<std::string> Wave(std::size_t count, Gap gap) {
    std::vector<std::string> values;
    for (std::size_t k = 0; k < count; ++k) {
        values.push_back(gap(k) ? "" : "0,0" + std::string(1, static_cast<char>('1' + k * 7 % 9)) + std::to_string(k % 10));
    }
    return values;
}

std::vector<std::string> Repeated(std::size_t count, const std::string& value) {
    return std::vector<std::string>(count, value);
}

test::SvgDocument Chart(const std::vector<ChartRow>& rows, std::string_view header = "", char separator = ',') {
    return test::ReadSvg(TableChartSvg(rows, header, separator));
}

std::vector<const test::SvgElement*> ElementsIn(const test::SvgDocument& svg, const std::string& group, const std::string& name) {
    std::vector<const test::SvgElement*> found;
    for (const test::SvgElement& element : svg.elements) {
        if (element.group == group && element.name == name) {
            found.push_back(&element);
        }
    }
    return found;
}

using Subpath = std::vector<std::pair<double, double>>;

// The subpaths of the line as its points; "h0" repeats the last point.
std::vector<Subpath> LineSubpaths(const test::SvgDocument& svg) {
    std::vector<Subpath> subpaths;
    const test::SvgElement* line = svg.WithId("line");
    if (line == nullptr) {
        return subpaths;
    }
    std::istringstream tokens(line->attributes.at("d"));
    for (std::string token; tokens >> token;) {
        if (token == "h0") {
            subpaths.back().push_back(subpaths.back().back());
            continue;
        }
        if (token[0] == 'M') {
            subpaths.emplace_back();
        }
        std::string y;
        tokens >> y;
        subpaths.back().emplace_back(std::stod(token.substr(1)), std::stod(y));
    }
    return subpaths;
}

// The rows as the picture shows them from left to right: "v" for a mark or a bar, "_" for a band of
// rows without results.
std::string ShownPattern(const test::SvgDocument& svg) {
    std::vector<std::pair<double, char>> shown;
    for (const test::SvgElement* mark : ElementsIn(svg, "marks", "circle")) {
        shown.emplace_back(mark->Number("cx"), 'v');
    }
    for (const test::SvgElement* bar : ElementsIn(svg, "bars", "rect")) {
        shown.emplace_back(bar->Number("x") + bar->Number("width") / 2, 'v');
    }
    for (const test::SvgElement* band : ElementsIn(svg, "no-result", "rect")) {
        shown.emplace_back(band->Number("x") + band->Number("width") / 2, '_');
    }
    std::ranges::sort(shown);
    std::string pattern;
    for (const auto& [x, c] : shown) {
        pattern += c;
    }
    return pattern;
}

// The same for the rows themselves, each run without results as one "_".
std::string RowPattern(const std::vector<std::string>& values) {
    std::string pattern;
    for (const std::string& value : values) {
        if (!value.empty()) {
            pattern += 'v';
        } else if (pattern.empty() || pattern.back() != '_') {
            pattern += '_';
        }
    }
    return pattern;
}

std::size_t ValuedRuns(const std::vector<std::string>& values) {
    const std::string pattern = RowPattern(values);
    std::size_t runs = 0;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        runs += pattern[k] == 'v' && (k == 0 || pattern[k - 1] == '_') ? 1 : 0;
    }
    return runs;
}

TEST(TableChart, EveryTableGivesAWellFormedPictureOfBoundedSizeWithFiniteNumbers) {
    struct Case {
        const char* what;
        std::vector<ChartRow> rows;
    };
    std::vector<std::string> alternating = Wave(100'000, [](std::size_t k) { return k % 2 == 1; });
    const Case kCases[] = {
        {"no rows", {}},
        {"one row", ChartRows({"0,0894"})},
        {"one row without results", ChartRows({""})},
        {"no row with results, as bars", ChartRows(Repeated(29, ""))},
        {"no row with results, as a line", ChartRows(Repeated(500, ""))},
        {"equal values, as bars", ChartRows(Repeated(12, "0,05"))},
        {"equal values, as a line", ChartRows(Repeated(40, "0,05"))},
        {"every value zero", ChartRows(Repeated(12, "0"))},
        {"values at the ends of the extended range", ChartRows({"1e4931", "-1e4931", "", "1e-4940", "-1,1e4932"})},
        {"equal values at 10^25", ChartRows(Repeated(30, "1e25"))},
        {"100 000 rows", ChartRows(Wave(100'000, [](std::size_t k) { return k % 997 == 0; }))},
        {"100 000 rows, every other without results", ChartRows(alternating)},
        {"a label of 10 MB", ChartRows({"0,01", "0,02"}, {std::string(10'000'000, 'x')})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string document = TableChartSvg(c.rows, "", ',');
        EXPECT_LT(document.size(), 512U * 1024U);
        const test::SvgDocument svg = test::ReadSvg(document);
        ASSERT_EQ(svg.error, "");
        EXPECT_EQ(test::NonFiniteNumbers(svg), std::vector<std::string>());
        EXPECT_NE(svg.WithId("plot-area"), nullptr);
    }
}

TEST(TableChart, RowsWithoutResultsAreGapsWithoutMarkOrBarAndBreakTheLine) {
    struct Case {
        const char* what;
        std::vector<std::string> values;
    };
    const Case kCases[] = {
        {"bars", Wave(12, [](std::size_t k) { return k == 0 || k == 4 || k == 5 || k == 11; })},
        {"a line with a lone row between gaps", Wave(60, [](std::size_t k) { return k == 29 || k == 31 || k >= 57; })},
        {"a line at the densest marks", Wave(140, [](std::size_t k) { return k % 13 == 3 || k == 0; })},
        {"bars, one with results", Wave(5, [](std::size_t k) { return k != 2; })},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::SvgDocument svg = Chart(ChartRows(c.values));
        ASSERT_EQ(svg.error, "");
        EXPECT_EQ(ShownPattern(svg), RowPattern(c.values));
        if (c.values.size() >= kFewestLineRows) {
            EXPECT_EQ(LineSubpaths(svg).size(), ValuedRuns(c.values));
        }
    }
}

TEST(TableChart, TheLineNeverCrossesABandOfRowsWithoutResults) {
    struct Case {
        const char* what;
        std::vector<std::string> values;
        std::size_t bands;
    };
    const Case kCases[] = {
        {"60 rows", Wave(60, [](std::size_t k) { return k == 29 || k == 31 || (k >= 10 && k < 20); }), 3},
        {"1 000 rows, no marks", Wave(1'000, [](std::size_t k) { return k % 100 == 50; }), 10},
        {"100 000 rows, a tenth without results in one run", Wave(100'000, [](std::size_t k) { return k / 10'000 == 4; }), 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::SvgDocument svg = Chart(ChartRows(c.values));
        ASSERT_EQ(svg.error, "");
        const std::vector<const test::SvgElement*> bands = ElementsIn(svg, "no-result", "rect");
        EXPECT_EQ(bands.size(), c.bands);
        const std::vector<Subpath> subpaths = LineSubpaths(svg);
        EXPECT_EQ(subpaths.size(), c.bands + 1);
        for (const Subpath& subpath : subpaths) {
            for (const test::SvgElement* band : bands) {
                const double left = band->Number("x"), right = left + band->Number("width");
                EXPECT_FALSE(subpath.front().first < right && subpath.back().first > left)
                    << "a subpath from " << subpath.front().first << " to " << subpath.back().first << " crosses the band from "
                    << left << " to " << right;
            }
        }
    }
}

TEST(TableChart, TheMaximumLineStandsAtTheLargestValueWithItsText) {
    struct Case {
        const char* what;
        std::vector<std::string> values;
        char separator;
        const char* text;
    };
    std::vector<std::string> lastHighest = Wave(40, [](std::size_t k) { return k == 38; });
    lastHighest.back() = "0,1";
    const Case kCases[] = {
        {"bars", {"0,05", "0,0894", "", "0,07"}, ',', "0,0894"},
        {"bars below zero", {"-0,03", "-0,0105", "-0,02"}, ',', "-0,0105"},
        {"bars either side of zero", {"-0.03", "0.01", "-0.02"}, '.', "0.01"},
        {"the last row of a line, after a gap", lastHighest, ',', "0,1"},
        {"equal values of a line", Repeated(40, "0,05"), ',', "0,05"},
        {"a value written in the exponent form", {"1,5E20", "2,5E20", "1E18"}, ',', "2,5E20"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::SvgDocument svg = Chart(ChartRows(c.values, {}, c.separator), "", c.separator);
        ASSERT_EQ(svg.error, "");
        EXPECT_EQ(svg.TextsIn("maximum"), (std::vector<std::string>{"макс.", c.text}));
        const test::SvgElement* line = svg.WithId("maximum-line");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Number("y1"), line->Number("y2"));
        // The value's end of each bar or point, y downwards: the highest of them lies on the line.
        std::vector<double> tops;
        for (const Subpath& subpath : LineSubpaths(svg)) {
            for (const auto& [x, y] : subpath) {
                tops.push_back(y);
            }
        }
        if (const test::SvgElement* zero = svg.WithId("zero-line")) {
            for (const test::SvgElement* bar : ElementsIn(svg, "bars", "rect")) {
                const double top = bar->Number("y");
                tops.push_back(top < zero->Number("y1") ? top : top + bar->Number("height"));
            }
        }
        ASSERT_FALSE(tops.empty());
        EXPECT_EQ(*std::ranges::min_element(tops), line->Number("y1"));
    }
}

TEST(TableChart, WithoutResultsThereIsNoMaximumAndTheChartSaysSo) {
    for (const std::size_t rows : {0U, 1U, 29U, 500U}) {
        SCOPED_TRACE(rows);
        const test::SvgDocument svg = Chart(ChartRows(Repeated(rows, "")));
        ASSERT_EQ(svg.error, "");
        EXPECT_EQ(svg.WithId("maximum-line"), nullptr);
        ASSERT_NE(svg.WithId("no-values"), nullptr);
        EXPECT_EQ(svg.WithId("no-values")->text, "Нет строк с результатом");
    }
}

// The row labels under the axis as boxes, each as small as any legible face draws it: 0.55 em a
// character, 1 em high about its centre.
struct LabelBox {
    std::string text;
    double left, right;
};

std::size_t CharacterCount(const std::string& utf8) {
    return static_cast<std::size_t>(std::ranges::count_if(utf8, [](char c) { return (c & 0xC0) != 0x80; }));
}

std::vector<LabelBox> RowLabels(const test::SvgDocument& svg) {
    std::vector<LabelBox> boxes;
    const test::SvgElement* axis = svg.WithId("row-axis");
    const double fontSize = axis->Number("font-size");
    for (const test::SvgElement* text : ElementsIn(svg, "row-axis", "text")) {
        const double width = static_cast<double>(CharacterCount(text->text)) * 0.55 * fontSize;
        boxes.push_back({text->text, text->Number("x") - width / 2, text->Number("x") + width / 2});
    }
    return boxes;
}

TEST(TableChart, RowLabelsAreThinnedToARoundStepAndNeverOverlap) {
    struct Case {
        const char* what;
        std::vector<std::string> labels;
        std::size_t rows;
        std::size_t step;  // every how many rows a label stands
    };
    std::vector<std::string> months, days, longLabels;
    for (int m = 1; m <= 12; ++m) {
        months.push_back((m < 10 ? "2024-0" : "2024-") + std::to_string(m));
    }
    for (int d = 0; d < 200; ++d) {
        days.push_back("2024-" + std::to_string(1000 + d / 28 % 12 + 1).substr(2) + "-" + std::to_string(100 + d % 28 + 1).substr(1));
    }
    for (int k = 0; k < 29; ++k) {
        longLabels.push_back(std::string(40, static_cast<char>('A' + k % 26)));
    }
    const Case kCases[] = {
        {"a year of months", months, 12, 1},
        {"200 days", days, 200, 50},
        {"row numbers of 12 rows", {}, 12, 1},
        {"row numbers of 100 000 rows", {}, 100'000, 10'000},
        {"29 labels cut to 20 characters", longLabels, 29, 10},
        {"one label", {"Узел учёта № 1"}, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::SvgDocument svg = Chart(ChartRows(Repeated(c.rows, "0,05"), c.labels));
        ASSERT_EQ(svg.error, "");
        const test::SvgElement* title = svg.WithId("row-title");
        const std::vector<LabelBox> boxes = RowLabels(svg);
        ASSERT_FALSE(boxes.empty());
        std::vector<std::string> expected;
        for (std::size_t k = 0; k < c.rows; k += c.step) {
            const std::string label = k < c.labels.size() ? c.labels[k] : std::to_string(k + 1);
            expected.push_back(CharacterCount(label) > 20 ? label.substr(0, 19) + "…" : label);  // the long ones are Latin
        }
        expected.push_back(title->text);
        std::vector<std::string> shown;
        for (const LabelBox& box : boxes) {
            shown.push_back(box.text);
            EXPECT_GE(box.left, 0) << box.text;
            EXPECT_LE(box.right, svg.elements.front().Number("width")) << box.text;
        }
        EXPECT_EQ(shown, expected);
        for (std::size_t k = 1; k + 1 < boxes.size(); ++k) {
            EXPECT_LE(boxes[k - 1].right, boxes[k].left) << boxes[k - 1].text << " overlaps " << boxes[k].text;
        }
    }
}

TEST(TableChart, UserTextsComeThroughEscapedAndLongOnesCut) {
    struct Case {
        const char* what;
        std::string label, header;
        std::string shownLabel, shownTitle;
    };
    std::string tenMegabytes;
    for (int k = 0; k < 5'000'000; ++k) {
        tenMegabytes += "Ж";
    }
    std::string cut19;
    for (int k = 0; k < 19; ++k) {
        cut19 += "Ж";
    }
    const Case kCases[] = {
        {"markup in a label and the header", "<b>&amp;</b>", "Дата & <время>", "<b>&amp;</b>", "Дата & <время>"},
        {"no header", "a'b\"c", "", "a'b\"c", "Строка таблицы"},
        {"10 MB of Cyrillic in both", tenMegabytes, tenMegabytes, cut19 + "…", tenMegabytes.substr(0, 79 * 2) + "…"},
        {"20 characters exactly", "12345678901234567890", "Счётчик", "12345678901234567890", "Счётчик"},
        {"malformed UTF-8 and controls", "\xFF" "a\x01" "b\xEF\xBF\xBE", "\xD0", "\xEF\xBF\xBD" "a\xEF\xBF\xBD" "b\xEF\xBF\xBD",
         "\xEF\xBF\xBD"},
        {"an empty label is the row's number", "", "№", "1", "№"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::vector<ChartRow> rows = {{c.label, calc::ParseNumber("0,05", ','), "0,05"}};
        const std::string document = TableChartSvg(rows, c.header, ',');
        EXPECT_LT(document.size(), 64U * 1024U);
        const test::SvgDocument svg = test::ReadSvg(document);
        ASSERT_EQ(svg.error, "");
        EXPECT_EQ(svg.TextsIn("row-axis"), (std::vector<std::string>{c.shownLabel, c.shownTitle}));
    }
}

TEST(TableChart, ValueTicksAreRoundAndWrittenWithTheSeparator) {
    struct Case {
        const char* what;
        std::vector<std::string> values;
        char separator;
        std::vector<std::string> ticks;
    };
    const Case kCases[] = {
        {"bars from zero", {"0,05", "0,0894", "0,07"}, ',', {"0", "0,02", "0,04", "0,06", "0,08"}},
        {"bars from zero, a point", {"0.05", "0.0894", "0.07"}, '.', {"0", "0.02", "0.04", "0.06", "0.08"}},
        {"a line over its values", Wave(40, [](std::size_t) { return false; }), ',',
         {"0,02", "0,04", "0,06", "0,08"}},
        {"equal values of a line", Repeated(40, "0,05"), ',', {"0,05"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::SvgDocument svg = Chart(ChartRows(c.values, {}, c.separator), "", c.separator);
        ASSERT_EQ(svg.error, "");
        std::vector<std::string> ticks = svg.TextsIn("value-axis");
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.back(), "ΔQ, %");
        ticks.pop_back();
        EXPECT_EQ(ticks, c.ticks);
    }
}

}  // namespace
}  // namespace map
