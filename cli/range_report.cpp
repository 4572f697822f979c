#include "cli/range_report.h"

#include "calc/calc_btn_click.h"
#include "calc/errors.h"
#include "calc/format_result.h"
#include "cli/calculation.h"

namespace cli {
namespace {

std::string Percent(calc::Extended fraction) {
    return calc::FormatResult(fraction * calc::kPercent);
}

std::string GridName(const calc::RangeScan& scan) {
    return "the " + std::to_string(scan.temperatures.size()) + " × " + std::to_string(scan.gaugePressures.size()) +
           " grid";
}

std::string PointName(const calc::RangeScan& scan, calc::GridIndex point) {
    return "t = " + calc::FormatResult(scan.temperatures[point.i]) + " °C, p = " +
           calc::FormatResult(scan.gaugePressures[point.j]) + " кПа";
}

std::string Comparison(const calc::RangeScan& scan) {
    if (!scan.maximum) {
        return "No point of " + GridName(scan) + " gives ΔQ.\n";
    }
    if (!scan.cornerMaximum) {
        return "Over " + GridName(scan) + " ΔQ is largest as above; the corners give no result.\n";
    }
    const calc::Extended grid = scan.maximum->d;
    const calc::Extended corners = scan.cornerMaximum->d;
    if (!(grid > corners)) {
        return "Over " + GridName(scan) + " ΔQ is nowhere larger than the corners' " + Percent(corners) + ".\n";
    }
    std::string difference = Percent(grid - corners);
    if (difference == "0") {
        difference = "less than " + calc::FormatResult(calc::Extended::FromInteger(1) / calc::Extended::FromInteger(10000));
    }
    std::string line = "Over " + GridName(scan) + " ΔQ is largest inside the range: " + Percent(grid) +
                       " exceeds the corners' " + Percent(corners) + " by " + difference;
    if (corners > calc::Extended()) {
        line += ", that is by " + calc::FormatResult((grid - corners) / corners * calc::kPercent) + " %";
    }
    return line + ".\n";
}

}  // namespace

std::string FaultMessage(calc::ArithmeticFault fault) {
    switch (fault) {
        case calc::ArithmeticFault::Overflow:
            return calc::EOverflow().Message();
        case calc::ArithmeticFault::ZeroDivide:
            return calc::EZeroDivide().Message();
        case calc::ArithmeticFault::InvalidOp:
            break;
    }
    return calc::EInvalidOp().Message();
}

std::string ScanReport(const calc::RangeScan& scan) {
    std::string report;
    if (scan.maximum) {
        report += ResultRow(Percent(scan.maximum->d), calc::FormatResult(scan.maximum->t),
                            calc::FormatResult(scan.maximum->gauge));
    }
    report += Comparison(scan);
    const std::string points = std::to_string(scan.deviations.size());
    if (!scan.faults.empty()) {
        const calc::PointFault& first = scan.faults.front();
        report += "Faulted: " + std::to_string(scan.faults.size()) + " of " + points + " points, the first at " +
                  PointName(scan, first.point) + " with \"" + FaultMessage(first.fault) + "\".\n";
    }
    if (!scan.negativeZ1.empty()) {
        report += "Negative Z1: " + std::to_string(scan.negativeZ1.size()) + " of " + points + " points, the first at " +
                  PointName(scan, scan.negativeZ1.front()) + ".\n";
    }
    return report;
}

std::string ScanColumns(const calc::RangeScan& scan, char separator) {
    std::string columns;
    if (scan.maximum) {
        for (const std::string& text : {Percent(scan.maximum->d), calc::FormatResult(scan.maximum->t),
                                        calc::FormatResult(scan.maximum->gauge)}) {
            columns += separator + text;
        }
    } else {
        columns.append(3, separator);
    }
    return columns + separator + std::to_string(scan.faults.size()) + separator + std::to_string(scan.negativeZ1.size());
}

}  // namespace cli
