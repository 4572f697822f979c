/*
 * Turns a range of extended values into round tick values and pixel positions. Ticks chooses a
 * step with NiceStep, coarsens it where labels would repeat, and lets Multiples list the values;
 * Cell builds on GridPixel, which builds on Pixel. Range arithmetic stays in the extended format,
 * and only the share of the range becomes a double.
 */
#include "map/axis_scale.h"

#include <algorithm>
#include <cstdint>

#include "calc/format_result.h"
#include "extended/powers_of_ten.h"

namespace map {
namespace {

using extended::Extended;

constexpr Extended kOne = Extended::FromInteger(1);
constexpr Extended kTwo = Extended::FromInteger(2);
constexpr Extended kTwoAndAHalf = Extended::FromBits(0x4000, 0xA000000000000000);  // 2.5
constexpr Extended kFive = Extended::FromInteger(5);
constexpr Extended kTen = Extended::FromInteger(10);

// Below it the multiples k × step stay apart after rounding, and k + 64 still fits an int64_t.
constexpr Extended kMostMultiple = Extended::FromInteger(std::int64_t{1} << 62);

}  // namespace

Extended PowerOfTen(int exponent) {
    return extended::ScaleByPowerOfTen(kOne, exponent);
}

// For 60 in 3 parts, raw is 20 and magnitude 10: 1 × 10 is too small, 2 × 10 fits. For 0.0875 even
// 5 × 0.01 falls short, so the last line gives 0.1.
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

std::vector<Extended> Multiples(Extended low, Extended high, Extended step, bool inside) {
    const Extended first = low / step;
    if (!(first.Abs() < kMostMultiple)) {
        return {};
    }
    std::int64_t k = first.RoundToInteger().value;
    // With low 45 and step 20, first is 2.25 and k becomes 2; 40 lies below the range, so k moves
    // to 3 and the list starts at 60.
    if (Extended::FromInteger(k) < first) {
        ++k;  // rounded down: the ceiling is the next integer
    }
    std::vector<Extended> values;
    for (int n = 0; n < 64; ++n, ++k) {
        // Multiplying afresh each time keeps rounding errors from adding up, as repeated addition
        // of the step would let them.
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

AxisScale::AxisScale(Extended a, Extended b, double from, double to)
    : low_(std::min(a, b)), high_(std::max(a, b)), from_(from), to_(to) {}

bool AxisScale::Degenerate() const {
    return !(HalfSpan() > Extended());
}

// Both terms are halved to match HalfSpan: in −40 … 20 the value −10 gives (−5 + 20) / 30 = 0.5.
// The degenerate case must leave first, since it would divide by zero.
double AxisScale::Pixel(Extended value) const {
    if (Degenerate()) {
        return (from_ + to_) / 2;
    }
    const Extended share = (value / kTwo - low_ / kTwo) / HalfSpan();
    return from_ + share.ToDouble() * (to_ - from_);
}

std::vector<Extended> AxisScale::Ticks(int parts) const {
    if (Degenerate()) {
        return {low_};
    }
    // A step finer than the last written digit at the larger end would repeat the texts of ticks.
    const Extended written = PowerOfTen(calc::LastWrittenPlace(std::max(low_.Abs(), high_.Abs())));
    // The halved span takes half the parts, so `parts` must be at least 2: for −40 … 20 in 6
    // parts, 30 / 3 gives step 10.
    std::vector<Extended> ticks = Multiples(low_, high_, std::max(NiceStep(HalfSpan(), parts / 2), written), false);
    return ticks.empty() ? std::vector{low_} : ticks;
}

double AxisScale::GridPixel(const std::vector<Extended>& values, std::size_t k) const {
    if (!values[k].IsNaN() && !values[k].IsInf()) {
        return Pixel(values[k]);
    }
    // Needs finite end values and at least two points: point 2 of 5 between pixels 0 and 400 lands
    // at 200.
    const double first = Pixel(values.front());
    return first + (Pixel(values.back()) - first) * static_cast<double>(k) / static_cast<double>(values.size() - 1);
}

std::pair<double, double> AxisScale::Cell(const std::vector<Extended>& values, std::size_t k) const {
    if (Degenerate()) {
        return std::minmax(from_, to_);
    }
    const double here = GridPixel(values, k);
    const double before = k == 0 ? here : (GridPixel(values, k - 1) + here) / 2;
    const double after = k + 1 == values.size() ? here : (here + GridPixel(values, k + 1)) / 2;
    // Neighbours compute their shared border identically, so cells meet without gap or overlap;
    // points at 0, 100 and 300 give the middle one 50 to 200. Ordering the pair covers an axis
    // whose pixels fall as values rise.
    return std::minmax(before, after);
}

Extended AxisScale::HalfSpan() const {
    return high_ / kTwo - low_ / kTwo;
}

}  // namespace map
