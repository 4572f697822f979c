#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "extended/extended.h"

// Round steps along a range of extended values, and one axis of the plot from values to pixels.
namespace map {

// 10^exponent, as exact as the extended format holds it.
extended::Extended PowerOfTen(int exponent);

// The least step of 1, 2, 2.5, 5 or 10 times a power of ten that splits `span` into at most `count`
// parts. Example: a span of 60 in 3 parts gives 20; 0.7 in 8 parts gives 0.1 (0.0875 rounds up).
extended::Extended NiceStep(extended::Extended span, int count);

// The multiples of `step` from `low` to `high` in ascending order, the ends included when they are
// multiples, or left out altogether when `inside`; at most 64, and none where low / step reaches
// 2^62 (a step below the values' precision). Example: low −40, high 20, step 20 gives −40, −20, 0, 20,
// and with `inside` −20, 0.
std::vector<extended::Extended> Multiples(extended::Extended low, extended::Extended high, extended::Extended step,
                                          bool inside);

// One axis of the plot: the range between its two ends, in either order, onto the pixels from `from`
// (the lower end's) to `to` (the upper end's). A range too narrow to halve is degenerate: every value
// lies at the middle of the pixels.
class AxisScale {
public:
    AxisScale(extended::Extended a, extended::Extended b, double from, double to);

    // Also a span too small to halve, between neighbouring subnormal values.
    bool Degenerate() const;

    double Pixel(extended::Extended value) const;

    // The multiples of a round step cutting the range into at most `parts` (an even number) that lie
    // in it, the step no finer than the last digit FormatResult writes at the range's larger end, so
    // that no two ticks read alike; the lower end alone where no multiple lies in the range and on a
    // degenerate axis. Example: in 6 parts −40 … 20 gives −40, −30, … 20, in 4 parts −40, −20, 0, 20;
    // 0 … 0.0001 gives 0, 0.0001, not six ticks written "0".
    std::vector<extended::Extended> Ticks(int parts) const;

    // Where point k of a grid along this axis lies: at its value, or where the grid's even steps put
    // it when its value overflowed in forming (the point faulted, and is drawn grey in its place).
    double GridPixel(const std::vector<extended::Extended>& values, std::size_t k) const;

    // The pixel interval, lower first, that grid point k colours: halfway to each neighbour, the end
    // points up to themselves; the whole axis when it is degenerate.
    std::pair<double, double> Cell(const std::vector<extended::Extended>& values, std::size_t k) const;

private:
    // Halves, so that a range as wide as the extended format allows still has a finite span.
    extended::Extended HalfSpan() const;

    extended::Extended low_, high_;
    double from_, to_;
};

}  // namespace map
