/*
 * Checks the contour lines drawn through a grid of values at a given level: a table of small
 * fields with hand-computed points, then a larger field whose lines cross the whole grid. The
 * table test accepts a line walked in either direction and a loop begun at any point, but it
 * expects the lines themselves in the listed order.
 */
#include "map/contours.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace map {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the point's namespace;
// inside the unnamed namespace below it would not be found.
void PrintTo(const PlanePoint& point, std::ostream* os) {
    *os << "(" << point.x << ", " << point.y << ")";
}

namespace {

// A 3 × 3 field over x, y in {0, 1, 2}, the rows of `values` being x = 0, 1, 2.
GridField Field3x3(std::vector<double> values) {
    return {{0, 1, 2}, {0, 1, 2}, std::move(values)};
}

const double kNaN = std::nan("");

TEST(Contours, MarchingSquaresCases) {
    struct Case {
        const char* what;
        GridField field;
        double level;
        std::vector<Polyline> lines;
    };
    // Crossings are interpolated along cell edges: with 1 at x = 0 and 3 at x = 10, level 2.5 lies
    // at 10 × (2.5 - 1) / 2 = 7.5. In a saddle the mean of the four corners decides which pair is
    // cut off: (3 + 0 + 0 + 3) / 4 = 1.5 is above level 1, while (1.5 + 0 + 0 + 1.5) / 4 = 0.75 is
    // below it.
    const Case kCases[] = {
        {"a value rising with x: one straight line", Field3x3({0, 0, 0, 1, 1, 1, 2, 2, 2}), 0.5,
         {{{0.5, 0}, {0.5, 1}, {0.5, 2}}}},
        {"interpolated on uneven spacing", {{0, 10}, {0, 4}, {1, 1, 3, 3}}, 2.5, {{{7.5, 0}, {7.5, 4}}}},
        {"a peak in the middle: a closed loop", Field3x3({0, 0, 0, 0, 4, 0, 0, 0, 0}), 2,
         {{{0.5, 1}, {1, 1.5}, {1.5, 1}, {1, 0.5}, {0.5, 1}}}},
        {"a level outside the values: nothing", Field3x3({0, 0, 0, 1, 1, 1, 2, 2, 2}), 5, {}},
        {"a value equal to the level counts as below", {{0, 1}, {0, 1}, {1, 1, 1, 1}}, 1, {}},
        {"cells with a missing corner are left out", Field3x3({0, 0, 0, 1, 1, kNaN, 2, 2, 2}), 0.5,
         {{{0.5, 0}, {0.5, 1}}}},
        // Corners (0,0) and (1,1) above, the other two below.
        {"saddle, centre above: the low corners cut off", {{0, 1}, {0, 1}, {3, 0, 0, 3}}, 1,
         {{{2.0 / 3, 0}, {1, 1.0 / 3}}, {{1.0 / 3, 1}, {0, 2.0 / 3}}}},
        {"saddle, centre below: the high corners cut off", {{0, 1}, {0, 1}, {1.5, 0, 0, 1.5}}, 1,
         {{{0, 1.0 / 3}, {1.0 / 3, 0}}, {{1, 2.0 / 3}, {2.0 / 3, 1}}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::vector<Polyline> lines = ContourLines(c.field, c.level);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // A line may be walked from either end, and a loop from any of its points.
            Polyline expected = c.lines[k];
            const Polyline& got = lines[k];
            ASSERT_EQ(got.size(), expected.size()) << k;
            const bool closed = expected.front() == expected.back();
            bool matches = false;
            for (int direction = 0; direction < 2 && !matches; ++direction) {
                // A loop repeats its first point at the end, so five points have four possible
                // starts; an open line has only one in each direction.
                const std::size_t shifts = closed ? expected.size() - 1 : 1;
                for (std::size_t shift = 0; shift < shifts && !matches; ++shift) {
                    Polyline candidate;
                    for (std::size_t n = 0; n < expected.size(); ++n) {
                        // Taking the remainder by size - 1 skips the repeated point and closes the
                        // loop again: with five points and shift 1, the indices are 1, 2, 3, 0, 1.
                        const std::size_t at = closed ? (n + shift) % (expected.size() - 1) : n;
                        candidate.push_back(expected[at]);
                    }
                    matches = true;
                    for (std::size_t n = 0; n < got.size(); ++n) {
                        matches = matches && std::abs(got[n].x - candidate[n].x) < 1e-12 &&
                                  std::abs(got[n].y - candidate[n].y) < 1e-12;
                    }
                }
                // The second pass tries the opposite direction. Reversing a loop leaves its first
                // and last points equal, so `closed` still holds.
                std::reverse(expected.begin(), expected.end());
            }
            EXPECT_TRUE(matches) << testing::PrintToString(got);
        }
    }
}

TEST(Contours, OpenLinesEndAtTheBorderClosedOnesOnTheirStart) {
    // A ridge along y = 2 on a 5 × 5 grid, cut by the level into two lines along the whole of x.
    GridField field{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {}};
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            // Across y the values are 2, 3, 4, 3, 2. A value equal to the level counts as below
            // it, so level 3 separates y = 2 from its neighbours and gives one line on each side
            // of the ridge, with one point for each of the five x.
            field.values.push_back(4 - std::abs(y - 2));
        }
    }
    const std::vector<Polyline> lines = ContourLines(field, 3);
    ASSERT_EQ(lines.size(), 2u);
    for (const Polyline& line : lines) {
        ASSERT_EQ(line.size(), 5u);
        EXPECT_EQ(std::min(line.front().x, line.back().x), 0);
        EXPECT_EQ(std::max(line.front().x, line.back().x), 4);
    }
}

}  // namespace
}  // namespace map
