/*
 * Turns a scan into the field that contour lines are traced through: grid points become pixel
 * positions, and deviations become percentages or NaN.
 */
#include "map/scan_field.h"

#include <cmath>
#include <cstddef>

#include "calc/calc_btn_click.h"

namespace map {

bool HasValue(extended::Extended d) {
    return !d.IsNaN() && !d.SignBit();
}

GridField ScanField(const calc::RangeScan& scan, const AxisScale& x, const AxisScale& y) {
    GridField field;
    for (std::size_t i = 0; i < scan.temperatures.size(); ++i) {
        field.xs.push_back(x.GridPixel(scan.temperatures, i));
    }
    for (std::size_t j = 0; j < scan.gaugePressures.size(); ++j) {
        field.ys.push_back(y.GridPixel(scan.gaugePressures, j));
    }
    for (const extended::Extended d : scan.deviations) {
        // The percentage is taken in Extended, so narrowing to double comes last.
        field.values.push_back(HasValue(d) ? (d * calc::kPercent).ToDouble() : std::nan(""));
    }
    return field;
}

}  // namespace map
