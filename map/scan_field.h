#pragma once

#include "calc/range_scan.h"
#include "extended/extended.h"
#include "map/axis_scale.h"
#include "map/contours.h"

// The scan's grid as the picture reads it: which points have a ΔQ, and their values as a field over
// the plot's pixels for the contour lines.
namespace map {

// Whether a point's d has a ΔQ to colour: it neither faulted (NaN) nor had a negative Z1 (below zero
// or −0).
bool HasValue(extended::Extended d);

// ΔQ, % of every point of `scan` at its grid pixels on the axes `x` (temperature) and `y` (gauge
// pressure), NaN where a point has no value; points keep the scan's order, so field value (i, j) is
// the scan's point (i, j).
GridField ScanField(const calc::RangeScan& scan, const AxisScale& x, const AxisScale& y);

}  // namespace map
