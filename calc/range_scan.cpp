#include "calc/range_scan.h"

#include <cstdint>
#include <stdexcept>

#include "calc/calc_btn_click.h"
#include "calc/compressibility.h"
#include "calc/checked.h"
#include "calc/inputs.h"

namespace calc {
namespace {

constexpr Extended kNoValue = Extended::FromBits(0x7FFF, 0xC000000000000000);  // a quiet NaN

// One axis: both ends exactly, the interior by t1 + (t2 − t1) × i / (N − 1), and the fault of each
// coordinate that faulted in forming.
struct Axis {
    std::vector<Extended> values;
    std::vector<std::optional<ArithmeticFault>> faults;
};

Axis MakeAxis(Extended first, Extended last, std::size_t count) {
    Axis axis{std::vector<Extended>(count), std::vector<std::optional<ArithmeticFault>>(count)};
    const Extended intervals = Extended::FromInteger(static_cast<std::int64_t>(count - 1));
    for (std::size_t k = 1; k + 1 < count; ++k) {
        axis.values[k] = first + (last - first) * Extended::FromInteger(static_cast<std::int64_t>(k)) / intervals;
        axis.faults[k] = FirstFault(axis.values[k].conditions);
    }
    axis.values.front() = first;
    axis.values.back() = last;
    return axis;
}

// The scan's fixed inputs and its axes in the correlation's units.
struct Grid {
    Inputs inputs;
    Axis temperatures;  // °C
    Axis gauges;        // kPa
    std::vector<Extended> T;  // K
    std::vector<Extended> p;  // kPa, absolute
};

// One point, its fault the one the command would raise first: it checks Z1, then Z2, then d.
PointEvaluation Evaluate(const Grid& grid, std::size_t i, std::size_t j) {
    PointEvaluation point{grid.T[i], grid.p[j], kNoValue, kNoValue, kNoValue, std::nullopt};
    point.fault = grid.temperatures.faults[i] ? grid.temperatures.faults[i] : grid.gauges.faults[j];
    if (point.fault) {
        return point;
    }
    const Inputs& in = grid.inputs;
    point.z1 = CompressibilityFactor(point.T, point.p, in.rho1, in.x1);
    if ((point.fault = FirstFault(point.z1.conditions))) {
        return point;
    }
    point.z2 = CompressibilityFactor(point.T, point.p, in.rho2, in.x2);
    if ((point.fault = FirstFault(point.z2.conditions))) {
        return point;
    }
    point.d = Deviation(point.z1, point.z2);
    point.fault = FirstFault(point.d.conditions);
    return point;
}

Grid MakeGrid(FieldAccess& fields, char separator, std::size_t temperatureCount, std::size_t pressureCount) {
    Grid grid;
    try {
        grid.inputs = ReadInputs(fields, separator);
    } catch (const Exception&) {  // the command's input errors; anything else is no input error
        throw EInputError();
    }
    const Inputs& in = grid.inputs;
    grid.temperatures = MakeAxis(in.temperatures[0], in.temperatures[1], temperatureCount);
    grid.gauges = MakeAxis(in.gauges[0], in.gauges[1], pressureCount);
    // Neither sum can fault: t + 273.15 rounds within range, and g + Pa lies between the two sums the
    // validation pass has checked.
    for (const Extended t : grid.temperatures.values) {
        grid.T.push_back(t + kCelsiusOffset);
    }
    for (const Extended g : grid.gauges.values) {
        grid.p.push_back(g + in.atmospheric);
    }
    return grid;
}

ScanMaximum MaximumAt(const Grid& grid, GridIndex point, Extended d) {
    return {point, d, grid.T[point.i] - kCelsiusOffset, grid.p[point.j] - grid.inputs.atmospheric};
}

void Offer(std::optional<ScanMaximum>& maximum, const Grid& grid, GridIndex point, Extended d) {
    if (SetsNewMaximum(maximum ? maximum->d : Extended(), d)) {
        maximum = MaximumAt(grid, point, d);
    }
}

// Which of the command's corners (T1,P1), (T1,P2), (T2,P1), (T2,P2) a point is, if any.
std::optional<std::size_t> CornerOf(GridIndex point, std::size_t lastI, std::size_t lastJ) {
    if ((point.i != 0 && point.i != lastI) || (point.j != 0 && point.j != lastJ)) {
        return std::nullopt;
    }
    return (point.i == lastI ? 2 : 0) + (point.j == lastJ ? 1 : 0);
}

// The corners' maximum as the command finds it: it ends at its first fault, so no later corner counts.
void FindCornerMaximum(const Grid& grid, RangeScan& scan) {
    const std::size_t lastI = grid.T.size() - 1;
    const std::size_t lastJ = grid.p.size() - 1;
    const GridIndex kCorners[] = {{0, 0}, {0, lastJ}, {lastI, 0}, {lastI, lastJ}};
    for (std::size_t k = 0; k < 4 && !scan.corners[k].fault; ++k) {
        Offer(scan.cornerMaximum, grid, kCorners[k], scan.corners[k].d);
    }
}

}  // namespace

EInputError::EInputError() : Exception(kInputErrorText) {}

RangeScan ScanRange(FieldAccess& fields, char separator, std::size_t temperatureCount, std::size_t pressureCount) {
    if (temperatureCount < 2 || pressureCount < 2) {
        throw std::invalid_argument("a scan needs at least 2 points on each axis: both ends belong to it");
    }
    const Grid grid = MakeGrid(fields, separator, temperatureCount, pressureCount);

    RangeScan scan{};
    scan.separator = separator;
    scan.temperatures = grid.temperatures.values;
    scan.gaugePressures = grid.gauges.values;
    scan.deviations.reserve(temperatureCount * pressureCount);
    for (std::size_t i = 0; i < temperatureCount; ++i) {
        for (std::size_t j = 0; j < pressureCount; ++j) {
            const PointEvaluation point = Evaluate(grid, i, j);
            if (const auto corner = CornerOf({i, j}, temperatureCount - 1, pressureCount - 1)) {
                scan.corners[*corner] = point;
            }
            scan.deviations.push_back(point.fault ? kNoValue : point.d);
            if (point.fault) {
                scan.faults.push_back({{i, j}, *point.fault});
                continue;
            }
            if (point.d.SignBit()) {
                scan.negativeZ1.push_back({i, j});
            }
            Offer(scan.maximum, grid, {i, j}, point.d);
        }
    }
    FindCornerMaximum(grid, scan);
    return scan;
}

}  // namespace calc
