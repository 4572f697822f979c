/*
 * Checks how an axis picks its round step, which multiples of that step become ticks, and where
 * values land in pixels. Numbers are built from decimal digits and a power of ten, and steps and
 * ticks are compared as formatted text. The pixel tests use round positions, so exact equality
 * holds, and cover falling ranges, ranges without usable width and a grid holding a NaN.
 */
#include "map/axis_scale.h"

#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/format_result.h"
#include "extended/powers_of_ten.h"

namespace map {
namespace {

using extended::Extended;

Extended Number(std::int64_t digits, int exponent = 0) {
    return extended::ScaleByPowerOfTen(Extended::FromInteger(digits), exponent);
}

std::vector<std::string> TickTexts(const std::vector<Extended>& values) {
    std::vector<std::string> texts;
    for (const Extended value : values) {
        texts.push_back(calc::FormatResult(value, '.'));
    }
    return texts;
}

TEST(AxisScale, NiceStepTakesTheLeastRoundStepThatIsLargeEnough) {
    struct Case {
        Extended span;
        int count;
        const char* step;
    };
    const Case kCases[] = {
        {Number(60), 3, "20"},         // exactly 2 × 10
        {Number(7, -1), 8, "0.1"},     // 0.0875 rounds up past 5 × 10^-2 to the next power
        {Number(61), 3, "25"},         // 20.33… takes 2.5 × 10
        {Number(9900), 3, "5000"},     // 3300 takes 5 × 10^3
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(calc::FormatResult(NiceStep(c.span, c.count), '.'), c.step) << calc::FormatResult(c.span, '.') << " / " << c.count;
    }
}

TEST(AxisScale, MultiplesKeepOrLeaveOutTheEndsAndStopWhereTheyWouldNotStayApart) {
    using Strings = std::vector<std::string>;
    // The last argument drops multiples lying exactly on an end: from -40 to 20 by 20, true
    // removes both -40 and 20. Ends that are no multiples, as -39 and 19, give no tick either way.
    EXPECT_EQ(TickTexts(Multiples(Number(-40), Number(20), Number(20), false)), (Strings{"-40", "-20", "0", "20"}));
    EXPECT_EQ(TickTexts(Multiples(Number(-40), Number(20), Number(20), true)), (Strings{"-20", "0"}));
    EXPECT_EQ(TickTexts(Multiples(Number(-39), Number(19), Number(20), false)), (Strings{"-20", "0"}));
    EXPECT_EQ(Multiples(Number(0), Number(1000), Number(1), false).size(), 64U);  // at most 64
    // 10^25 / 1 lies beyond 2^62: neighbouring multiples would round together.
    EXPECT_EQ(Multiples(Number(1, 25), Number(1, 25) + Number(3), Number(1), false), std::vector<Extended>());
}

TEST(AxisScale, PixelsFollowTheRangeInEitherOrder) {
    for (const auto& [a, b] : {std::pair{Number(-40), Number(20)}, std::pair{Number(20), Number(-40)}}) {
        const AxisScale x(a, b, 90, 670);
        EXPECT_FALSE(x.Degenerate());
        EXPECT_EQ(x.Pixel(Number(-40)), 90);
        EXPECT_EQ(x.Pixel(Number(20)), 670);
        // -10 is 30 of the 60 units above -40, so it lies at 90 + 580 / 2 = 380 whichever end is
        // given first.
        EXPECT_EQ(x.Pixel(Number(-10)), 380);
    }
    // The widest range the format holds still has a finite span.
    const Extended largest = Number(1, 4932);
    // The plain difference of the ends, 2 × 10^4932, is beyond the format's largest value, about
    // 1.19 × 10^4932.
    EXPECT_EQ(AxisScale(-largest, largest, 0, 100).Pixel(Extended()), 50);
}

TEST(AxisScale, ADegenerateAxisPutsEverythingInTheMiddle) {
    // 3 and 4 times the least subnormal: halved, both round to twice it.
    const Extended three = Extended::FromBits(0, 3), four = Extended::FromBits(0, 4);
    for (const auto& [a, b] : {std::pair{Number(5), Number(5)}, std::pair{three, four}}) {
        const AxisScale x(a, b, 90, 670);
        EXPECT_TRUE(x.Degenerate());
        EXPECT_EQ(x.Pixel(b), 380);
        EXPECT_EQ(x.Ticks(6).size(), 1U);
        EXPECT_EQ(x.Cell({a, b}, 1), (std::pair{90.0, 670.0}));
    }
}

TEST(AxisScale, GridPointsWithoutAValueStandAtTheirEvenStep) {
    // Pixels fall as values rise, as on a vertical axis: 400 units cover 440 pixels, so 300 lies
    // at 490 - 220 = 270. The NaN at index 1 takes a quarter of the way, 490 - 110 = 380, and its
    // cell runs from (380 + 270) / 2 = 325 to (490 + 380) / 2 = 435.
    const AxisScale y(Number(100), Number(500), 490, 50);
    const Extended nan = Extended::FromInteger(0) / Extended::FromInteger(0);
    const std::vector<Extended> grid = {Number(100), nan, Number(300), Number(400), Number(500)};
    EXPECT_EQ(y.GridPixel(grid, 1), 380);
    EXPECT_EQ(y.GridPixel(grid, 2), 270);
    // Cells reach halfway to each neighbour, the ends only to themselves; lower pixel first.
    EXPECT_EQ(y.Cell(grid, 0), (std::pair{435.0, 490.0}));
    EXPECT_EQ(y.Cell(grid, 1), (std::pair{325.0, 435.0}));
    EXPECT_EQ(y.Cell(grid, 4), (std::pair{50.0, 105.0}));
}

}  // namespace
}  // namespace map
