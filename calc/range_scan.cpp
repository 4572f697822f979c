#include "calc/range_scan.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>

#include "calc/calc_btn_click.h"
#include "calc/compressibility.h"
#include "calc/fpu.h"
#include "calc/inputs.h"

namespace calc {
namespace {

constexpr long double kNoValue = std::numeric_limits<long double>::quiet_NaN();

// The faults since the flags were last cleared, once `value` exists; clears the flags.
std::optional<ArithmeticFault> FaultAfter(long double value) {
    fpu::ComputedHere(value);
    const std::optional<ArithmeticFault> fault = fpu::FirstFault(fpu::StatusWord());
    fpu::ClearExceptions();
    return fault;
}

// Every store before it has its value computed, so that the flags read next cover that arithmetic.
inline void StoresDone() {
    asm volatile("" : : : "memory");
}

// One axis: both ends exactly, the interior by t1 + (t2 − t1) × i / (N − 1), and the fault of each
// coordinate that faulted in forming.
struct Axis {
    std::vector<long double> values;
    std::vector<std::optional<ArithmeticFault>> faults;
    bool anyFault = false;
};

Axis MakeAxis(long double first, long double last, std::size_t count) {
    Axis axis{std::vector<long double>(count), std::vector<std::optional<ArithmeticFault>>(count)};
    const auto intervals = static_cast<long double>(count - 1);
    fpu::ClearExceptions();
    for (std::size_t k = 1; k + 1 < count; ++k) {
        axis.values[k] = first + (last - first) * static_cast<long double>(k) / intervals;
        axis.faults[k] = FaultAfter(axis.values[k]);
        axis.anyFault = axis.anyFault || axis.faults[k].has_value();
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
    std::vector<long double> T;  // K
    std::vector<long double> p;  // kPa, absolute
};

inline long double Deviation(long double z1, long double z2) {
    return std::fabs(z1 - z2) / z1;
}

// One point with a test of the flags after each step the command checks, so that the fault is the
// one the command would raise first.
PointEvaluation Evaluate(const Grid& grid, std::size_t i, std::size_t j) {
    PointEvaluation point{grid.T[i], grid.p[j], kNoValue, kNoValue, kNoValue, std::nullopt};
    point.fault = grid.temperatures.faults[i] ? grid.temperatures.faults[i] : grid.gauges.faults[j];
    if (point.fault) {
        return point;
    }
    const Inputs& in = grid.inputs;
    fpu::ClearExceptions();
    point.z1 = CompressibilityFactor(point.T, point.p, in.rho1, in.x1);
    if ((point.fault = FaultAfter(point.z1))) {
        return point;
    }
    point.z2 = CompressibilityFactor(point.T, point.p, in.rho2, in.x2);
    if ((point.fault = FaultAfter(point.z2))) {
        return point;
    }
    point.d = Deviation(point.z1, point.z2);
    point.fault = FaultAfter(point.d);
    return point;
}

// What the sweep needs of a row evaluated in one stretch.
struct RowSummary {
    std::size_t best;  // the point the command's rule picks within the row: the last of its largest d
    bool anyNegativeZ1;
};

// Fills one row of deviations in one stretch. The flags are sticky, so one test after the row finds
// any fault in it; a row with a fault gives nothing, and the caller evaluates it point by point.
std::optional<RowSummary> EvaluateRow(const Grid& grid, std::size_t i, long double* row) {
    const Inputs& in = grid.inputs;
    const long double T = grid.T[i];
    const std::size_t count = grid.p.size();
    long double best = -std::numeric_limits<long double>::infinity();
    RowSummary summary{0, false};
    fpu::ClearExceptions();
    for (std::size_t j = 0; j < count; ++j) {
        const long double z1 = CompressibilityFactor(T, grid.p[j], in.rho1, in.x1);
        const long double z2 = CompressibilityFactor(T, grid.p[j], in.rho2, in.x2);
        const long double d = Deviation(z1, z2);
        row[j] = d;
        if (!(best > d)) {
            best = d;
            summary.best = j;
        }
        summary.anyNegativeZ1 = summary.anyNegativeZ1 || std::signbit(z1);
    }
    StoresDone();
    const bool clean = (fpu::StatusWord() & fpu::kFaults) == 0 && !grid.temperatures.faults[i] &&
                       !grid.gauges.anyFault;
    fpu::ClearExceptions();
    return clean ? std::optional(summary) : std::nullopt;
}

Grid MakeGrid(FieldAccess& fields, std::size_t temperatureCount, std::size_t pressureCount) {
    Grid grid;
    try {
        grid.inputs = ReadInputs(fields);
    } catch (const Exception&) {  // the command's input errors; anything else is no input error
        throw EInputError();
    }
    const Inputs& in = grid.inputs;
    grid.temperatures = MakeAxis(in.temperatures[0], in.temperatures[1], temperatureCount);
    grid.gauges = MakeAxis(in.gauges[0], in.gauges[1], pressureCount);
    // Neither sum can fault: t + 273.15 rounds within range, and g + Pa lies between the two sums the
    // validation pass has checked.
    for (const long double t : grid.temperatures.values) {
        grid.T.push_back(t + kCelsiusOffset);
    }
    for (const long double g : grid.gauges.values) {
        grid.p.push_back(g + in.atmospheric);
    }
    return grid;
}

ScanMaximum MaximumAt(const Grid& grid, GridIndex point, long double d) {
    return {point, d, grid.T[point.i] - kCelsiusOffset, grid.p[point.j] - grid.inputs.atmospheric};
}

// The command's selection rule: from +0, a deviation not below the maximum replaces it.
void Offer(std::optional<ScanMaximum>& maximum, const Grid& grid, GridIndex point, long double d) {
    if (!((maximum ? maximum->d : 0.0L) > d)) {
        maximum = MaximumAt(grid, point, d);
    }
}

void EvaluateCorners(const Grid& grid, RangeScan& scan) {
    const std::size_t lastI = grid.T.size() - 1;
    const std::size_t lastJ = grid.p.size() - 1;
    const GridIndex kCorners[] = {{0, 0}, {0, lastJ}, {lastI, 0}, {lastI, lastJ}};
    bool faulted = false;
    for (std::size_t k = 0; k < 4; ++k) {
        scan.corners[k] = Evaluate(grid, kCorners[k].i, kCorners[k].j);
        // The command ends at its first fault, so no later corner counts.
        faulted = faulted || scan.corners[k].fault.has_value();
        if (!faulted) {
            Offer(scan.cornerMaximum, grid, kCorners[k], scan.corners[k].d);
        }
    }
}

}  // namespace

EInputError::EInputError() : Exception(kInputErrorText) {}

RangeScan ScanRange(FieldAccess& fields, std::size_t temperatureCount, std::size_t pressureCount) {
    if (temperatureCount < 2 || pressureCount < 2) {
        throw std::invalid_argument("a scan needs at least 2 points on each axis: both ends belong to it");
    }
    const fpu::ControlWordGuard callerControlWord;
    fpu::EnterCalculationMode();
    const Grid grid = MakeGrid(fields, temperatureCount, pressureCount);

    RangeScan scan;
    scan.temperatures = grid.temperatures.values;
    scan.gaugePressures = grid.gauges.values;
    scan.deviations.resize(temperatureCount * pressureCount);
    for (std::size_t i = 0; i < temperatureCount; ++i) {
        long double* const row = scan.deviations.data() + i * pressureCount;
        const std::optional<RowSummary> summary = EvaluateRow(grid, i, row);
        if (summary && !summary->anyNegativeZ1) {
            // Offering the row's pick alone is the same as offering its points in order.
            Offer(scan.maximum, grid, {i, summary->best}, row[summary->best]);
            continue;
        }
        for (std::size_t j = 0; j < pressureCount; ++j) {
            if (!summary) {
                const PointEvaluation point = Evaluate(grid, i, j);
                row[j] = point.fault ? kNoValue : point.d;
                if (point.fault) {
                    scan.faults.push_back({{i, j}, *point.fault});
                    continue;
                }
            }
            if (std::signbit(row[j])) {
                scan.negativeZ1.push_back({i, j});
            }
            Offer(scan.maximum, grid, {i, j}, row[j]);
        }
    }
    EvaluateCorners(grid, scan);
    return scan;
}

}  // namespace calc
