#include "calc/range_scan.h"

#include <cstdint>
#include <stdexcept>

#include "calc/calc_btn_click.h"
#include "calc/checked.h"
#include "calc/inputs.h"

namespace calc {
namespace {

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

// The scan's fixed inputs and its axes.
struct Grid {
    Inputs inputs;
    Axis temperatures;  // °C
    Axis gauges;        // kPa
};

// One point as the command evaluates a corner; a fault in forming its t_i or g_j comes first.
PointEvaluation Evaluate(const Grid& grid, std::size_t i, std::size_t j) {
    const Inputs& in = grid.inputs;
    const Extended t = grid.temperatures.values[i];
    const Extended gauge = grid.gauges.values[j];
    if (const auto fault = grid.temperatures.faults[i] ? grid.temperatures.faults[i] : grid.gauges.faults[j]) {
        return {t + kCelsiusOffset, gauge + in.atmospheric, kNotEvaluated, kNotEvaluated, kNotEvaluated, fault};
    }
    return EvaluatePoint(t, gauge, in.atmospheric, [&] { return in.programmed; }, [&] { return in.changed; });
}

Grid MakeGrid(FieldAccess& fields, char separator, std::size_t temperatureCount, std::size_t pressureCount) {
    Grid grid;
    try {
        FieldReader reader(fields, separator);
        grid.inputs = ReadInputs(reader);
    } catch (const Exception&) {  // the command's input errors; anything else is no input error
        throw EInputError();
    }
    const Inputs& in = grid.inputs;
    grid.temperatures = MakeAxis(in.temperatures[0], in.temperatures[1], temperatureCount);
    grid.gauges = MakeAxis(in.gauges[0], in.gauges[1], pressureCount);
    return grid;
}

// The maximum's place as the command writes a corner's: T − 273.15 and p − Pa. Neither T nor p can
// have faulted: t + 273.15 rounds within range, and g + Pa lies between the two sums the validation
// pass has checked.
void Offer(std::optional<ScanMaximum>& maximum, const Grid& grid, GridIndex at, const PointEvaluation& point) {
    if (SetsNewMaximum(maximum ? maximum->d : Extended(), point.d)) {
        maximum = ScanMaximum{at, point.d, point.T - kCelsiusOffset, point.p - grid.inputs.atmospheric};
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
    const std::size_t lastI = grid.temperatures.values.size() - 1;
    const std::size_t lastJ = grid.gauges.values.size() - 1;
    const GridIndex kCorners[] = {{0, 0}, {0, lastJ}, {lastI, 0}, {lastI, lastJ}};
    for (std::size_t k = 0; k < 4 && !scan.corners[k].fault; ++k) {
        Offer(scan.cornerMaximum, grid, kCorners[k], scan.corners[k]);
    }
}

}  // namespace

EInputError::EInputError() : Exception(kInputErrorText) {}

RangeScan ScanRange(FieldAccess& fields, char separator, std::size_t temperatureCount, std::size_t pressureCount,
                    const std::function<void()>& afterRow) {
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
            scan.deviations.push_back(point.fault ? kNotEvaluated : point.d);
            if (point.fault) {
                scan.faults.push_back({{i, j}, *point.fault});
                continue;
            }
            if (point.d.SignBit()) {
                scan.negativeZ1.push_back({i, j});
            }
            Offer(scan.maximum, grid, {i, j}, point);
        }
        if (afterRow) {
            afterRow();
        }
    }
    FindCornerMaximum(grid, scan);
    return scan;
}

}  // namespace calc
