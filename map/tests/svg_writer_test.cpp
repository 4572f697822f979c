#include "map/svg_writer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace map {
namespace {

TEST(SvgWriter, EscapesEveryMarkupCharacterAndDropsForbiddenControls) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case kCases[] = {
        {"", ""},
        {"-30,5", "-30,5"},
        {"a<b & \"c\"", "a&lt;b &amp; &quot;c&quot;"},
        {"'>'", "&apos;&gt;&apos;"},
        {"&amp;", "&amp;amp;"},  // an entity typed by the user stays text
        {"]]>", "]]&gt;"},
        {"tab\tline\nreturn\r", "tab\tline\nreturn\r"},
        {std::string("nul\0bell\x07", 9) + "\x1f", "nul\xEF\xBF\xBD" "bell\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"ΔQ, % при t = -30 °C", "ΔQ, % при t = -30 °C"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(EscapeXml(c.text), c.escaped) << c.text;
    }
}

TEST(SvgWriter, NumbersHaveAPointAndAtMostTwoDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    const Case kCases[] = {
        {0, "0"},       {3, "3"},           {12.5, "12.5"},     {264.0000001, "264"}, {-0.004, "0"},
        {-0.0, "0"},    {-1.125, "-1.13"},  {0.005, "0.01"},    {670, "670"},         {1234567.891, "1234567.89"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(SvgNumber(c.value), c.text) << c.value;
    }
    for (const double beyond : {HUGE_VAL, -HUGE_VAL, std::nan(""), 1e14}) {
        EXPECT_THROW(SvgNumber(beyond), std::invalid_argument) << beyond;
    }
}

TEST(SvgWriter, WritesNestedElementsWithEscapedValues) {
    SvgWriter svg(100, 50.5);
    svg.Open("g", {{"id", "a&b"}});
    svg.Element("rect", {{"width", SvgNumber(10)}, {"fill", "#fff"}});
    svg.TextElement("text", {{"x", "1"}}, "1 < 2");
    svg.Open("g", {});
    EXPECT_EQ(svg.Finish(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50.5\" viewBox=\"0 0 100 50.5\">\n"
              "  <g id=\"a&amp;b\">\n"
              "    <rect width=\"10\" fill=\"#fff\"/>\n"
              "    <text x=\"1\">1 &lt; 2</text>\n"
              "    <g>\n"
              "    </g>\n"
              "  </g>\n"
              "</svg>\n");
}

}  // namespace
}  // namespace map
