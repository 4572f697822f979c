/*
 * Turns a finished range scan into text, either as sentences or as columns to append to a batch
 * line. ScanReport puts the maximum's row first, then the one sentence Comparison picks, then the
 * counts of faulted and negative-Z1 points. ΔQ stays a fraction until it is printed, so
 * comparisons and differences are taken before rounding.
 */
#include "cli/range_report.h"

#include "calc/calc_btn_click.h"
#include "calc/errors.h"
#include "calc/format_result.h"
#include "cli/messages.h"
#include "form/result_row.h"

namespace cli {
namespace {

std::string Percent(extended::Extended fraction, char separator) {
    return calc::FormatResult(fraction * calc::kPercent, separator);
}

// "61 × 100": temperatures × gauge pressures.
std::string GridDimensions(const calc::RangeScan& scan) {
    return std::to_string(scan.temperatures.size()) + " × " + std::to_string(scan.gaugePressures.size());
}

// The indices go straight into the scan's own axes, i for temperature and j for gauge pressure, so
// the point must come from the same scan.
std::string PointName(const calc::RangeScan& scan, calc::GridIndex point) {
    return form::PointPlace(calc::FormatResult(scan.temperatures[point.i], scan.separator),
                            calc::FormatResult(scan.gaugePressures[point.j], scan.separator));
}

// The order of the tests matters: both maxima are known to exist before they are read, and the
// grid's is known to be larger before the difference is taken.
std::string Comparison(const calc::RangeScan& scan) {
    if (!scan.maximum) {
        return Formatted(_("No point of the %s grid gives ΔQ.\n"), GridDimensions(scan));
    }
    if (!scan.cornerMaximum) {
        return Formatted(_("Over the %s grid ΔQ is largest as above; the corners give no result.\n"),
                         GridDimensions(scan));
    }
    const extended::Extended grid = scan.maximum->d;
    const extended::Extended corners = scan.cornerMaximum->d;
    // A tie lands here too.
    if (!(grid > corners)) {
        return Formatted(_("Over the %s grid ΔQ is nowhere larger than the corners' %s.\n"), GridDimensions(scan),
                         Percent(corners, scan.separator));
    }
    std::string difference = Percent(grid - corners, scan.separator);
    // A real excess can still round to "0": 0.00001 % would, and is then told as less than 0.0001
    // instead of as no excess.
    if (difference == "0") {
        difference = Formatted(_("less than %s"),
                               calc::FormatResult(extended::Extended::FromInteger(1) / extended::Extended::FromInteger(10000), scan.separator));
    }
    // The relative excess divides by the corners' value, so at zero or below the sentence leaves
    // it out.
    if (!(corners > extended::Extended())) {
        return Formatted(_("Over the %s grid ΔQ is largest inside the range: %s exceeds the corners' %s by %s.\n"),
                         GridDimensions(scan), Percent(grid, scan.separator), Percent(corners, scan.separator), difference);
    }
    // The ratio uses unrounded values, so it may differ from what the printed ones give: 0.0069 /
    // 0.7451 is about 0.926 %, while the exact figures can give 0.9195 %.
    return Formatted(_("Over the %s grid ΔQ is largest inside the range: %s exceeds the corners' %s by %s, "
                       "that is by %s %%.\n"),
                     GridDimensions(scan), Percent(grid, scan.separator), Percent(corners, scan.separator), difference,
                     calc::FormatResult((grid - corners) / corners * calc::kPercent, scan.separator));
}

}  // namespace

std::string ScanReport(const calc::RangeScan& scan) {
    std::string report;
    if (scan.maximum) {
        report += form::ResultRow(*scan.maximum, scan.separator);
    }
    report += Comparison(scan);
    const std::string points = std::to_string(scan.deviations.size());
    if (!scan.faults.empty()) {
        const calc::PointFault& first = scan.faults.front();
        report += Formatted(_("Faulted: %s of %s points, the first at %s with \"%s\".\n"),
                            std::to_string(scan.faults.size()), points, PointName(scan, first.point),
                            calc::FaultMessage(first.fault));
    }
    if (!scan.negativeZ1.empty()) {
        report += Formatted(_("Negative Z1: %s of %s points, the first at %s.\n"),
                            std::to_string(scan.negativeZ1.size()), points, PointName(scan, scan.negativeZ1.front()));
    }
    return report;
}

// Each text follows a separator, so the result can be appended as it is: with ';' a maximum and no
// bad points give ";0,752;-22;10000;0;0".
std::string ScanColumns(const calc::RangeScan& scan, char separator) {
    std::string columns;
    if (scan.maximum) {
        for (const std::string& text : {Percent(scan.maximum->d, scan.separator),
                                        calc::FormatResult(scan.maximum->t, scan.separator),
                                        calc::FormatResult(scan.maximum->gauge, scan.separator)}) {
            columns += separator + text;
        }
    } else {
        // Three empty texts keep the two counts in their columns: 5 faults give ";;;;5;0".
        columns.append(3, separator);
    }
    return columns + separator + std::to_string(scan.faults.size()) + separator + std::to_string(scan.negativeZ1.size());
}

}  // namespace cli
