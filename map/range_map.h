#pragma once

#include <cstddef>
#include <string>

#include "calc/field_table.h"
#include "calc/range_scan.h"
#include "map/map_layout.h"

namespace map {

// Points per axis of the grid a map is drawn over when no other is asked for.
inline constexpr std::size_t kDefaultMapPoints = 101;

// The picture of ΔQ, % over a scanned range as an SVG document: colour bands between contour levels
// with their legend, the contour lines in black labelled in percent (so it reads in black and white),
// temperature and gauge-pressure axes with ticks, the four corners (circles with id "corner-T1P1" …
// "corner-T2P2") and the grid maximum (the circle "grid-maximum") marked and labelled, points that
// faulted or had a negative Z1 in grey, and the inputs as typed in `inputs` in the caption. No label
// covers another or a mark: a contour line's label is left out where it finds no room. Laid out by
// `layout`, deltaq's map by kWideMapLayout.
// Numbers are written by FormatResult with the separator the scan read its inputs with.
std::string DrawRangeMap(const calc::RangeScan& scan, const calc::FieldTable& inputs, const MapLayout& layout);

}  // namespace map
