#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "calc/decimal_separator.h"
#include "calc/errors.h"
#include "calc/field_access.h"
#include "calc/number.h"
#include "calc/point_evaluation.h"

namespace calc {

// The inputs of a scan could not be read: the message is the input-error box's text (kInputErrorText).
class EInputError : public Exception {
public:
    EInputError();
};

// A point of the grid: i indexes the temperatures, j the gauge pressures.
struct GridIndex {
    std::size_t i;
    std::size_t j;
    bool operator==(const GridIndex&) const = default;
};

struct PointFault {
    GridIndex point;
    ArithmeticFault fault;
    bool operator==(const PointFault&) const = default;
};

// A point that set the maximum, with its place as the command shows a corner's: T − 273.15 and p − Pa.
struct ScanMaximum {
    GridIndex point;
    Extended d;
    Extended t;      // °C
    Extended gauge;  // kPa
};

// ΔQ over the temperature × gauge-pressure grid of one set of inputs.
struct RangeScan {
    char separator = kDefaultDecimalSeparator;  // the inputs were read with it; a scan's numbers are written with it
    std::vector<Extended> temperatures;    // t_i, °C: T1Edit's number first, T2Edit's last
    std::vector<Extended> gaugePressures;  // g_j, kPa: P1Edit's number first, P2Edit's last
    // d of point (i, j) at index i × gaugePressures.size() + j; NaN where the point faulted, below
    // zero (or −0) where Z1 was negative.
    std::vector<Extended> deviations;
    std::vector<PointFault> faults;    // in sweep order
    std::vector<GridIndex> negativeZ1;  // in sweep order
    // By the command's rule over the whole grid in sweep order (i outer, j inner): the maximum starts
    // at +0 and a point not below it replaces it, so a tie goes to the later point. None when no point
    // was accepted.
    std::optional<ScanMaximum> maximum;
    // The four corners in the command's order (T1,P1), (T1,P2), (T2,P1), (T2,P2), and the maximum the
    // command finds among them (none when it accepts none or faults before accepting one).
    std::array<PointEvaluation, 4> corners;
    std::optional<ScanMaximum> cornerMaximum;

    Extended Deviation(std::size_t i, std::size_t j) const { return deviations[i * gaugePressures.size() + j]; }
};

// The most points per axis a front end asks for: 4001 × 4001 points take 256 MB and a few seconds.
inline constexpr std::size_t kMostScanPoints = 4001;

// Evaluates ΔQ over `temperatureCount` × `pressureCount` points, both ends of each range included:
//   t_i = t1 + (t2 − t1) × i / (N − 1)  for 0 < i < N − 1, t_0 = t1, t_(N−1) = t2 exactly,
// and likewise for the gauge pressures, every step in extended precision. At each point
// T = t_i + 273.15, p = g_j + Pa, and Z1, Z2, d are formed as the command forms them at a corner, so
// the grid's corners are the command's corners bit for bit. The inputs are read and checked as the
// command's validation pass does; any failure raises EInputError. A count below 2 raises
// std::invalid_argument: both ends must be in the grid. The texts are read with `separator`.
//
// An arithmetic fault does not end the scan: the point (a whole row or column when the fault lies in
// forming its t_i or g_j) is listed in `faults` with the kind the command would raise there.
// `afterRow`, if given, is called after each t_i's row of points; what it throws abandons the scan,
// which is how a front end answers an interrupt.
//
// The rows are spread over `jobs` threads, the caller's among them; only the caller's calls
// `afterRow`, after each row it evaluated. The points are evaluated first and the lists and the
// maximum are then taken in sweep order, so any count of threads gives the same scan bit for bit, and
// what a row throws is rethrown as one thread would have met it first. A count below 1 raises
// std::invalid_argument.
//
// Example: T1Edit "-40", T2Edit "20", P1Edit "100", P2Edit "10000", PaEdit "100", N2Edit "2,36",
// CO2Edit "0,43", RoEdit "0,6991", NewN2Edit "4,77", NewCO2Edit "3,44", NewRoEdit "0,7311" over 61 × 100
// points: the corners' maximum is d = 0.007451… at (−40 °C, 10000 kPa), while the grid's maximum,
// d = 0.0075195…, lies on the 10000 kPa edge at −22 °C.
RangeScan ScanRange(FieldAccess& fields, char separator, std::size_t temperatureCount, std::size_t pressureCount,
                    const std::function<void()>& afterRow = {}, std::size_t jobs = 1);

}  // namespace calc
