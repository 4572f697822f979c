/*
 * Checks the drawn range map from end to end: field texts go into a table, the table is scanned
 * over a grid of temperatures and pressures, the scan is drawn as SVG, and the SVG is read back
 * into a flat list of elements. The tests then look up texts by group and shapes by id. The
 * decimal separator comes from the locale, so each test that draws a map first sets it with a
 * guard that must outlive the drawing. Later tests stress tiny, huge and overflowing ranges and
 * measure whether labels collide.
 */
#include "map/range_map.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc/cp1251.h"
#include "calc/field_table.h"
#include "calc/range_scan.h"
#include "calc/tests/locale_guards.h"
#include "svg_reader.h"

namespace map {
namespace {

using Texts = std::vector<std::pair<const char*, const char*>>;

// The worked example of the help: its maximum lies on the corner (T1, P2).
const Texts kChangedComposition = {{"NewN2Edit", "1,5"}, {"NewCO2Edit", "2"}, {"NewRoEdit", "0,72"}};

// A range whose largest deviation lies inside its high-pressure edge, at −22 °C.
const Texts kEdgeMaximumExample = {
    {"T1Edit", "-40"},     {"T2Edit", "20"},       {"P1Edit", "100"},    {"P2Edit", "10000"},
    {"PaEdit", "100"},     {"N2Edit", "2,36"},     {"CO2Edit", "0,43"},  {"RoEdit", "0,6991"},
    {"NewN2Edit", "4,77"}, {"NewCO2Edit", "3,44"}, {"NewRoEdit", "0,7311"},
};

using calc::test::SeparatorGuard;

// Parts are applied in order, so a later part replaces a field set by an earlier one; cases use
// this to vary a single field of a shared example. A field no part names keeps what a new table
// holds. The texts here are UTF-8 and are converted because the table takes CP1251.
calc::FieldTable TableWith(const std::vector<Texts>& parts) {
    calc::FieldTable table;
    for (const Texts& texts : parts) {
        for (const auto& [name, text] : texts) {
            table.SetText(name, calc::Utf8ToCp1251(text));
        }
    }
    return table;
}

// The separator is read from the locale at the moment of the scan, so the caller's SeparatorGuard
// has to be in place already. A parse failure is not reported here: callers check `error` before
// relying on the elements.
test::SvgDocument Map(const std::vector<Texts>& texts, std::size_t temperatures, std::size_t pressures) {
    calc::FieldTable table = TableWith(texts);
    const calc::RangeScan scan = calc::ScanRange(table, calc::LocaleDecimalSeparator(), temperatures, pressures);
    return test::ReadSvg(DrawRangeMap(scan, table));
}

// The whole text has to match, so "0" is not found inside "20"; captions, which hold longer
// sentences, are searched with Joined and find instead.
bool Contains(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::ranges::find(texts, wanted) != texts.end();
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) {
        all += text + "\n";
    }
    return all;
}

// The other tests take an empty `error` as proof of well-formed output, so this one shows that the
// reader does report an unclosed element and a bare ampersand, and accepts the escaped form.
TEST(RangeMap, TheReaderRejectsMalformedXml) {
    EXPECT_NE(test::ReadSvg("<svg><g></svg>").error, "");
    EXPECT_NE(test::ReadSvg("<svg><text>a & b</text></svg>").error, "");
    EXPECT_EQ(test::ReadSvg("<svg><text>a &amp; b</text></svg>").error, "");
}

TEST(RangeMap, WellFormedWithAxesLegendContoursAndCaption) {
    const SeparatorGuard comma(',');
    // Over 60 °C, 61 temperatures are 1 °C apart, and over 9900 kPa, 100 pressures are 100 kPa
    // apart. The maximum at -22 °C is therefore a grid point and can be expected exactly.
    const test::SvgDocument svg = Map({kEdgeMaximumExample}, 61, 100);
    ASSERT_EQ(svg.error, "");
    ASSERT_FALSE(svg.elements.empty());
    EXPECT_EQ(svg.elements.front().name, "svg");

    const std::vector<std::string> axes = svg.TextsIn("axes");
    for (const char* text : {"Температура, °C", "Давление изб., кПа", "-40", "-20", "0", "20", "2000", "10000"}) {
        EXPECT_TRUE(Contains(axes, text)) << text << " in\n" << Joined(axes);
    }
    const std::vector<std::string> legend = svg.TextsIn("legend");
    for (const char* text : {"ΔQ, %", "0,752", "0,7", "0,1", "0,0057"}) {
        EXPECT_TRUE(Contains(legend, text)) << text << " in\n" << Joined(legend);
    }
    // Contour lines every 0,1 %, each labelled, from 0,1 up to 0,7.
    const std::vector<std::string> contourLabels = svg.TextsIn("contour-labels");
    for (const char* text : {"0,1", "0,4", "0,7"}) {
        EXPECT_TRUE(Contains(contourLabels, text)) << text << " in\n" << Joined(contourLabels);
    }
    // The count shows that no further level is drawn: 0,1 to 0,7 makes seven, and 0,8 would lie
    // above the maximum of 0,752.
    EXPECT_EQ(std::ranges::count_if(svg.elements, [](const test::SvgElement& e) { return e.group == "contours"; }), 7);

    const std::string caption = Joined(svg.TextsIn("caption"));
    for (const char* text : {"от -40 до 20 °C", "от 100 до 10000 кПа", "атм. 100 кПа", "61 × 100", "N2 2,36, CO2 0,43, ρ 0,6991",
                             "N2 4,77, CO2 3,44, ρ 0,7311", "По углам: ΔQ, % = 0,7451 при t = -40 °C, p = 10000 кПа",
                             "по сетке: ΔQ, % = 0,752 при t = -22 °C, p = 10000 кПа"}) {
        EXPECT_NE(caption.find(text), std::string::npos) << text << " in\n" << caption;
    }
}

TEST(RangeMap, CornersAndMaximumSitAtTheirCoordinates) {
    const SeparatorGuard comma(',');
    constexpr double kLeft = kMapPlotLeft, kRight = kMapPlotLeft + kMapPlotWidth;
    // SVG's y grows downwards, so the bottom of the plot, where the lowest pressure lies, has the
    // larger coordinate.
    constexpr double kTop = kMapPlotTop, kBottom = kMapPlotTop + kMapPlotHeight;
    // −22 °C on the axis from −40 to 20 °C.
    constexpr double kMaximumX = kLeft + (-22.0 + 40.0) / 60.0 * kMapPlotWidth;
    struct Mark {
        const char* id;
        double x, y;
        const char* label;  // the corner's ΔQ, % or the maximum's
    };
    struct Case {
        const char* what;
        Texts swap;
        std::vector<Mark> marks;
    };
    // A corner is named after its fields, not its place. The axes rise to the right and upwards in
    // both cases, so with T1 = 20 and P1 = 10000 the corner T1P1 moves to the upper right and
    // takes the 0,6953 that T2P2 had before. The maximum stays at -22 °C on the top edge, 18 / 60
    // = 0.3 of the width from the left.
    const Case kCases[] = {
        {"ranges in rising order", {},
         {{"corner-T1P1", kLeft, kBottom, "T1P1: 0,0169"}, {"corner-T1P2", kLeft, kTop, "T1P2: 0,7451"},
          {"corner-T2P1", kRight, kBottom, "T2P1: 0,0057"}, {"corner-T2P2", kRight, kTop, "T2P2: 0,6953"},
          {"grid-maximum", kMaximumX, kTop, "макс. 0,752"}}},
        {"both ranges falling", {{"T1Edit", "20"}, {"T2Edit", "-40"}, {"P1Edit", "10000"}, {"P2Edit", "100"}},
         {{"corner-T1P1", kRight, kTop, "T1P1: 0,6953"}, {"corner-T1P2", kRight, kBottom, "T1P2: 0,0057"},
          {"corner-T2P1", kLeft, kTop, "T2P1: 0,7451"}, {"corner-T2P2", kLeft, kBottom, "T2P2: 0,0169"},
          {"grid-maximum", kMaximumX, kTop, "макс. 0,752"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::SvgDocument svg = Map({kEdgeMaximumExample, c.swap}, 61, 100);
        ASSERT_EQ(svg.error, "");
        const test::SvgElement* plot = svg.WithId("plot-area");
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->Number("x"), kLeft);
        EXPECT_EQ(plot->Number("y"), kTop);
        EXPECT_EQ(plot->Number("x") + plot->Number("width"), kRight);
        EXPECT_EQ(plot->Number("y") + plot->Number("height"), kBottom);
        for (const Mark& mark : c.marks) {
            const test::SvgElement* circle = svg.WithId(mark.id);
            ASSERT_NE(circle, nullptr) << mark.id;
            EXPECT_EQ(circle->name, "circle");
            // The tolerance is half a unit of the second decimal, needed because the maximum's
            // position is computed here in double and the circle's is read back from text.
            EXPECT_NEAR(circle->Number("cx"), mark.x, 0.005) << mark.id;
            EXPECT_NEAR(circle->Number("cy"), mark.y, 0.005) << mark.id;
        }
        const std::vector<std::string> labels = svg.TextsIn("mark-labels");
        for (const Mark& mark : c.marks) {
            EXPECT_TRUE(Contains(labels, mark.label)) << mark.label << " in\n" << Joined(labels);
        }
    }
}

TEST(RangeMap, UserTextsAndSeparatorsComeThroughTheMarkupIntact) {
    // The separator may be any usable character, the markup's own included.
    for (const char separator : {',', '.', '<', '&', '\''}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        const SeparatorGuard guard(separator);
        // The extra zero makes the typed text differ from the formatted number, so the caption
        // check shows that the range is quoted as entered and not as -40.
        const std::string t1 = std::string("-40") + separator + "0";
        const std::string largest = std::string("0") + separator + "752";
        // Eleven temperatures are 6 °C apart: -40, -34, -28, -22 and so on. The coarse grid thus
        // still meets the maximum at -22 °C and 10000 kPa, and the expected values match those of
        // the finer grid.
        const test::SvgDocument svg = Map({kEdgeMaximumExample, {{"T1Edit", t1.c_str()}}}, 11, 11);
        ASSERT_EQ(svg.error, "");
        EXPECT_NE(Joined(svg.TextsIn("caption")).find("от " + t1 + " до 20 °C"), std::string::npos);
        EXPECT_TRUE(Contains(svg.TextsIn("legend"), largest)) << Joined(svg.TextsIn("legend"));
        EXPECT_TRUE(Contains(svg.TextsIn("mark-labels"), "T1P2: 0" + std::string(1, separator) + "7451"));
    }
}

TEST(RangeMap, FaultsAndNegativeZ1AreShownInGreyAndNamed) {
    const SeparatorGuard comma(',');
    // The five temperatures run from -300 to -273,15 °C. The first four lie below absolute zero
    // and give a negative Z1 at each of the 3 pressures, 12 points; the last is absolute zero
    // itself and faults at all 3. No point has a result, so no maximum mark is drawn.
    const test::SvgDocument svg = Map({kChangedComposition, {{"T1Edit", "-300"}, {"T2Edit", "-273,15"}}}, 5, 3);
    ASSERT_EQ(svg.error, "");
    const std::vector<std::string> legend = svg.TextsIn("legend");
    EXPECT_TRUE(Contains(legend, "сбой вычисления")) << Joined(legend);
    EXPECT_TRUE(Contains(legend, "Z1 < 0")) << Joined(legend);
    const std::vector<std::string> labels = svg.TextsIn("mark-labels");
    for (const char* text : {"T1P1: Z1 < 0", "T1P2: Z1 < 0", "T2P1: сбой", "T2P2: сбой"}) {
        EXPECT_TRUE(Contains(labels, text)) << text << " in\n" << Joined(labels);
    }
    EXPECT_EQ(svg.WithId("grid-maximum"), nullptr);
    EXPECT_NE(Joined(svg.TextsIn("caption")).find("Точек со сбоем вычисления: 3, с Z1 < 0: 12"), std::string::npos);
}

TEST(RangeMap, ExtremeRangesStillGiveAPicture) {
    const SeparatorGuard comma(',');
    // These ranges leave an axis with no width, or with one at the limits of the format. The test
    // asks only for a well-formed document with its plot area and two opposite corners, not for
    // particular values.
    const Texts kCases[] = {
        {{"T1Edit", "20"}, {"T2Edit", "20"}, {"P1Edit", "300"}, {"P2Edit", "300"}},  // a single point
        {{"T1Edit", "-1e4932"}, {"T2Edit", "1e4932"}},                            // interior beyond the range
        {{"P1Edit", "1e-4945"}, {"P2Edit", "2e-4945"}},                           // a span of subnormals
        {{"T1Edit", "1e25"}, {"T2Edit", "1,0000000000000000001e25"}},             // ends one step apart
        {{"T1Edit", "-273,149999"}, {"T2Edit", "-273,149998"}},                   // just above 0 K
    };
    for (const Texts& texts : kCases) {
        SCOPED_TRACE(texts[0].second);
        const test::SvgDocument svg = Map({kChangedComposition, texts}, 7, 5);
        EXPECT_EQ(svg.error, "");
        for (const char* id : {"plot-area", "corner-T1P1", "corner-T2P2"}) {
            EXPECT_NE(svg.WithId(id), nullptr) << id;
        }
    }
}

// The tick texts of the temperature axis (below the plot) and of the pressure axis (left of it).
std::pair<std::vector<std::string>, std::vector<std::string>> TickTexts(const test::SvgDocument& svg) {
    std::pair<std::vector<std::string>, std::vector<std::string>> ticks;
    for (const test::SvgElement& element : svg.elements) {
        // Axis titles carry their own font-size and tick labels do not, which keeps the titles
        // out. Of the ticks, those of the pressure axis have a dominant-baseline, and this tells
        // the two axes apart.
        if (element.group == "axes" && element.name == "text" && !element.attributes.contains("font-size")) {
            (element.attributes.contains("dominant-baseline") ? ticks.second : ticks.first).push_back(element.text);
        }
    }
    return ticks;
}

TEST(RangeMap, NeighbouringTicksAreWrittenDifferently) {
    const SeparatorGuard comma(',');
    struct Case {
        Texts texts;
        std::vector<std::string> temperatures, pressures;
    };
    // Whole lists are compared, so an extra, missing or reordered tick fails as well as a repeated
    // text. From 300,00001 to 300,00005 each value would be written as 300, so one tick is left;
    // from -0,00015 to 0,00015 the places -0,0001, 0 and 0,0001 can still be told apart.
    const Case kCases[] = {
        // Ranges below the four decimals: a tick at each place of 0,0001, or the lower end alone.
        {{{"T1Edit", "0"}, {"T2Edit", "0,0001"}, {"P1Edit", "300,00001"}, {"P2Edit", "300,00005"}}, {"0", "0,0001"}, {"300"}},
        {{{"T1Edit", "-0,00015"}, {"T2Edit", "0,00015"}, {"P1Edit", "0"}, {"P2Edit", "0,0006"}},
         {"-0,0001", "0", "0,0001"}, {"0", "0,0001", "0,0002", "0,0003", "0,0004", "0,0005", "0,0006"}},
        // 18 significant digits leave no decimal to 10^17, and 15 in the exponent form one place of 10^6 at 10^20.
        {{{"T1Edit", "100000000000000000"}, {"T2Edit", "100000000000000002"},
          {"P1Edit", "1e20"}, {"P2Edit", "1,00000000000003e20"}},
         {"100000000000000000", "100000000000000001", "100000000000000002"},
         {"1E20", "1,00000000000001E20", "1,00000000000002E20", "1,00000000000003E20"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.texts[0].second) + " … " + c.texts[1].second);
        const auto [temperatures, pressures] = TickTexts(Map({kChangedComposition, c.texts}, 7, 5));
        EXPECT_EQ(temperatures, c.temperatures);
        EXPECT_EQ(pressures, c.pressures);
    }
}

// The levels' texts of the legend: its labels but the caption and the two ends.
std::vector<std::string> LevelTexts(const test::SvgDocument& svg) {
    std::vector<std::string> levels;
    for (const test::SvgElement& element : svg.elements) {
        // The legend's caption has no dominant-baseline, so this test leaves only the labels
        // beside the scale.
        if (element.group == "legend" && element.name == "text" && element.attributes.contains("dominant-baseline")) {
            levels.push_back(element.text);
        }
    }
    // With fewer than two labels, begin() + 1 and end() - 1 would not form a valid range; with
    // exactly two, the ends alone, the result is empty.
    return levels.size() < 2 ? levels : std::vector<std::string>(levels.begin() + 1, levels.end() - 1);
}

TEST(RangeMap, ContourLevelsAreWrittenDifferently) {
    const SeparatorGuard comma(',');
    struct Case {
        const char* what;
        Texts texts;
        std::vector<std::string> levels;
    };
    // The first range is too narrow for two levels to be written differently, so none is expected.
    // In the second the last written digit is worth 10^-14 × 10^300 = 10^286, and a span of about
    // three such units leaves room for three levels.
    const Case kCases[] = {
        {"ΔQ within 10^-4 %", {{"T1Edit", "0"}, {"T2Edit", "0,0001"}, {"P2Edit", "300"}}, {}},
        // ΔQ near 10^301 %, written to 15 digits, over a span of about 3 × 10^286 %.
        {"ΔQ a few last digits apart",
         {{"RoEdit", "1e300"}, {"T1Edit", "-30"}, {"T2Edit", "-29,9999999999994"}, {"P1Edit", "1000"}, {"P2Edit", "1000"}},
         {"9,46157676365017E300", "9,46157676365018E300", "9,46157676365019E300"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LevelTexts(Map({kChangedComposition, c.texts}, 7, 61)), c.levels);
    }
}

// Ranges whose grid steps overflow the extended format: those points fault, yet the picture places
// them and writes no infinity or NaN.
TEST(RangeMap, CoordinatesAreFiniteWhereTheGridOverflows) {
    const SeparatorGuard comma(',');
    const Texts kCases[] = {
        {{"T1Edit", "-1e4931"}, {"T2Edit", "1e4931"}},
        {{"P1Edit", "-1e4931"}, {"P2Edit", "1e4931"}},
        {{"T1Edit", "1e4931"}, {"T2Edit", "-1e4931"}, {"P1Edit", "-1e4931"}, {"P2Edit", "1e4931"}},
    };
    for (const Texts& texts : kCases) {
        SCOPED_TRACE(std::string(texts[0].first) + "=" + texts[0].second);
        const test::SvgDocument svg = Map({kChangedComposition, texts}, 11, 11);
        ASSERT_EQ(svg.error, "");
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // offending attributes.
        EXPECT_EQ(test::NonFiniteNumbers(svg), std::vector<std::string>());
        // The caption's count of faults proves that the range really did overflow on the grid;
        // without it the check for finite numbers could pass on an ordinary picture.
        EXPECT_NE(Joined(svg.TextsIn("caption")).find("Точек со сбоем вычисления"), std::string::npos);
    }
}

// A rectangle in SVG units, with top < bottom since y grows downwards; `text` serves only to name
// it in failure messages.
struct TextBox {
    std::string text;
    double left, top, right, bottom;

    // The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 10
    // and one starting there are apart.
    bool Overlaps(const TextBox& b) const { return left < b.right && b.left < right && top < b.bottom && b.top < bottom; }
};

// The boxes of the labels in `group`, each as small as any legible face draws it: 0.55 em a character
// (bold digits of the narrowest common sans-serif faces), 1 em high about its centre.
std::vector<TextBox> LabelBoxes(const test::SvgDocument& svg, const std::string& group) {
    // The size is set on an element inside the group and inherited by its labels. It is applied
    // only after the whole document has been walked, so its place among the labels does not
    // matter.
    double fontSize = 0;
    std::set<std::tuple<double, double, std::string, std::string>> labels;  // the halo repeats each one
    for (const test::SvgElement& element : svg.elements) {
        if (element.group == group && element.attributes.contains("font-size")) {
            fontSize = element.Number("font-size");
        }
        if (element.group == group && element.name == "text") {
            labels.insert({element.Number("x"), element.Number("y"), element.attributes.at("text-anchor"), element.text});
        }
    }
    std::vector<TextBox> boxes;
    for (const auto& [x, y, anchor, text] : labels) {
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes, whose top two bits
        // are 10. "ΔQ" has three bytes but counts as two; counting bytes would make boxes with
        // Cyrillic or Greek letters too wide.
        const auto characters = std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; });
        const double width = static_cast<double>(characters) * 0.55 * fontSize;
        // x is the label's left end, right end or middle, depending on its anchor. At x = 100 and
        // width 20 the left edge is 100, 80 or 90.
        const double left = anchor == "start" ? x : anchor == "end" ? x - width : x - width / 2;
        boxes.push_back({group + " " + text, left, y - fontSize / 2, left + width, y + fontSize / 2});
    }
    return boxes;
}

// The squares the marks' circles cover.
std::vector<TextBox> MarkBoxes(const test::SvgDocument& svg) {
    std::vector<TextBox> boxes;
    for (const test::SvgElement& element : svg.elements) {
        if (element.group == "marks" && element.name == "circle") {
            // The square around the circle is slightly larger than the circle, so a label that
            // clears it also clears the mark.
            const double x = element.Number("cx"), y = element.Number("cy"), r = element.Number("r");
            boxes.push_back({element.attributes.at("id"), x - r, y - r, x + r, y + r});
        }
    }
    return boxes;
}

TEST(RangeMap, LabelsLieInsideThePlotApartFromEachOtherAndFromTheMarks) {
    const SeparatorGuard comma(',');
    struct Case {
        const char* what;
        std::vector<Texts> texts;
        std::size_t temperatures, pressures;
    };
    // Over a pressure range of 1 kPa the contour lines stand upright, and on 7 columns many of them
    // cross one cell a few units apart.
    const Case kCases[] = {
        {"maximum on the corner (T1, P2)", {kChangedComposition}, 101, 101},
        {"maximum inside an edge, the README's example range", {kEdgeMaximumExample}, 101, 101},
        {"maximum on a corner, both ranges falling",
         {kChangedComposition, {{"T1Edit", "40"}, {"T2Edit", "-30"}, {"P1Edit", "500"}, {"P2Edit", "300"}}}, 101, 101},
        {"every mark on one point", {kChangedComposition, {{"T2Edit", "-30"}, {"P2Edit", "300"}}}, 101, 101},
        {"a contour line through the maximum's label", {kChangedComposition, {{"T1Edit", "-40"}, {"T2Edit", "20"}}}, 101, 101},
        {"levels 0,005 apart in one cell",
         {kChangedComposition, {{"T1Edit", "55"}, {"T2Edit", "65"}, {"P1Edit", "40000"}, {"P2Edit", "40001"}}}, 7, 61},
        {"fifteen levels in two cells",
         {kChangedComposition, {{"T1Edit", "-200"}, {"T2Edit", "100"}, {"P1Edit", "20000"}, {"P2Edit", "20001"}}}, 7, 61},
        {"a level at the right edge",
         {kChangedComposition, {{"T1Edit", "-60"}, {"T2Edit", "60"}, {"P1Edit", "50000"}, {"P2Edit", "50001"}}}, 7, 61},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::SvgDocument svg = Map(c.texts, c.temperatures, c.pressures);
        ASSERT_EQ(svg.error, "");
        const test::SvgElement* plot = svg.WithId("plot-area");
        ASSERT_NE(plot, nullptr);
        const TextBox plotBox = {"plot", plot->Number("x"), plot->Number("y"), plot->Number("x") + plot->Number("width"),
                                 plot->Number("y") + plot->Number("height")};
        const std::vector<TextBox> markLabels = LabelBoxes(svg, "mark-labels");
        // Each of the four corners has a label, and the maximum adds a fifth when there is one.
        // This also guards against a group that comes back empty, for which the loops below would
        // check nothing.
        EXPECT_EQ(markLabels.size(), svg.WithId("grid-maximum") == nullptr ? 4U : 5U);
        // Starts with the marks, so that every label is compared with them. The marks are never
        // compared with each other, since they may coincide, as when both ranges are single
        // points.
        std::vector<TextBox> placed = MarkBoxes(svg);
        // Mark labels come first, then contour labels, so the contour labels are also held against
        // the mark labels.
        for (const std::vector<TextBox>& labels : {markLabels, LabelBoxes(svg, "contour-labels")}) {
            for (const TextBox& box : labels) {
                EXPECT_TRUE(box.left >= plotBox.left && box.right <= plotBox.right && box.top >= plotBox.top &&
                            box.bottom <= plotBox.bottom)
                    << box.text << " leaves the plot";
                for (const TextBox& other : placed) {
                    EXPECT_FALSE(box.Overlaps(other)) << other.text << " overlaps " << box.text;
                }
                // Added only after its own checks, so a box never meets itself and each pair of
                // labels is compared once.
                placed.push_back(box);
            }
        }
    }
}

}  // namespace
}  // namespace map
