#include "calc/range_scan.h"

#include <cstdint>
#include <stdexcept>

#include "calc/calc_btn_click.h"
#include "calc/checked.h"
#include "calc/inputs.h"
#include "calc/parallel_for.h"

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

// The maximum's place as the command writes a corner's: T − 273.15 and p − Pa, with T and p formed as
// the point's evaluation formed them. Neither can have faulted: t + 273.15 rounds within range, and
// g + Pa lies between the two sums the validation pass has checked.
ScanMaximum MaximumAt(const Grid& grid, GridIndex at, Extended d) {
    const Extended T = grid.temperatures.values[at.i] + kCelsiusOffset;
    const Extended p = grid.gauges.values[at.j] + grid.inputs.atmospheric;
    return ScanMaximum{at, d, T - kCelsiusOffset, p - grid.inputs.atmospheric};
}

void Offer(std::optional<ScanMaximum>& maximum, const Grid& grid, GridIndex at, Extended d) {
    if (SetsNewMaximum(maximum ? maximum->d : Extended(), d)) {
        maximum = MaximumAt(grid, at, d);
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
        Offer(scan.cornerMaximum, grid, kCorners[k], scan.corners[k].d);
    }
}

// Evaluates row i of the grid into the scan's deviations and corners and the row's own list of
// faults; rows touch disjoint parts of the scan, so they may be evaluated on different threads.
void EvaluateRow(const Grid& grid, std::size_t i, RangeScan& scan, std::vector<PointFault>& faults) {
    const std::size_t pressureCount = grid.gauges.values.size();
    const std::size_t lastI = grid.temperatures.values.size() - 1;
    for (std::size_t j = 0; j < pressureCount; ++j) {
        const PointEvaluation point = Evaluate(grid, i, j);
        if (const auto corner = CornerOf({i, j}, lastI, pressureCount - 1)) {
            scan.corners[*corner] = point;
        }
        scan.deviations[i * pressureCount + j] = point.fault ? kNotEvaluated : point.d;
        if (point.fault) {
            faults.push_back({{i, j}, *point.fault});
        }
    }
}

// The lists and the maximum by the command's rule, taken over the evaluated grid in sweep order.
void SelectInOrder(const Grid& grid, RangeScan& scan, const std::vector<std::vector<PointFault>>& rowFaults) {
    const std::size_t pressureCount = grid.gauges.values.size();
    for (std::size_t i = 0; i < rowFaults.size(); ++i) {
        auto fault = rowFaults[i].begin();
        for (std::size_t j = 0; j < pressureCount; ++j) {
            if (fault != rowFaults[i].end() && fault->point.j == j) {
                scan.faults.push_back(*fault++);
                continue;
            }
            const Extended d = scan.deviations[i * pressureCount + j];
            if (d.SignBit()) {
                scan.negativeZ1.push_back({i, j});
            }
            Offer(scan.maximum, grid, {i, j}, d);
        }
    }
}

}  // namespace

EInputError::EInputError() : Exception(kInputErrorText) {}

RangeScan ScanRange(FieldAccess& fields, char separator, std::size_t temperatureCount, std::size_t pressureCount,
                    const std::function<void()>& afterRow, std::size_t jobs) {
    if (temperatureCount < 2 || pressureCount < 2) {
        throw std::invalid_argument("a scan needs at least 2 points on each axis: both ends belong to it");
    }
    if (jobs < 1) {
        throw std::invalid_argument("a scan runs on at least 1 thread");
    }
    const Grid grid = MakeGrid(fields, separator, temperatureCount, pressureCount);

    RangeScan scan{};
    scan.separator = separator;
    scan.temperatures = grid.temperatures.values;
    scan.gaugePressures = grid.gauges.values;
    scan.deviations.resize(temperatureCount * pressureCount);
    std::vector<std::vector<PointFault>> rowFaults(temperatureCount);
    ParallelFor(
        temperatureCount, jobs, [&](std::size_t i) { EvaluateRow(grid, i, scan, rowFaults[i]); }, afterRow);
    SelectInOrder(grid, scan, rowFaults);
    FindCornerMaximum(grid, scan);
    return scan;
}

}  // namespace calc
