#pragma once

#include <string>

#include "calc/range_scan.h"

// A scan of the range in words, beside the calculate command's own result.
namespace cli {

// The grid maximum as a result row of the usual form, then a line saying whether and by how much it
// exceeds the corners' maximum, then a line each for faulted points and for points with a negative
// Z1 when there are any. Numbers carry the decimal separator the scan read its inputs with. For the range −40…20 °C,
// 100…10000 kPa of the README's example on 61 × 100 points:
//   ΔQ, % = 0,752 при t = -22 °C, p = 10000 кПа.
//   Over the 61 × 100 grid ΔQ is largest inside the range: 0,752 exceeds the corners' 0,7451 by 0,0069,
//   that is by 0,9195 %.
std::string ScanReport(const calc::RangeScan& scan);

// The columns a batch line gains with a scan: the grid maximum's three texts (empty when no point
// gave one), the count of faulted points and the count of points with a negative Z1.
std::string ScanColumns(const calc::RangeScan& scan, char separator);

}  // namespace cli
