#pragma once

#include <string>

#include "calc/range_scan.h"

// A scan's grid and maxima in words, as the map's caption and the page beside the map write them.
// Numbers carry the decimal separator in use; a maximum no point gave reads "нет результата".
namespace map {

// The grid's size, temperatures × gauge pressures: "101 × 101".
std::string GridSize(const calc::RangeScan& scan);

// The corners' maximum as a line of its own: "По углам: ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа."
std::string CornersLine(const calc::RangeScan& scan);

// The grid's maximum as a line of its own: "По сетке 101 × 101: ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа."
std::string GridLine(const calc::RangeScan& scan);

// Both maxima in one sentence: "По углам: ΔQ, % = 0,7451 при t = -40 °C, p = 10000 кПа; по сетке:
// ΔQ, % = 0,752 при t = -22 °C, p = 10000 кПа."
std::string MaximaSentence(const calc::RangeScan& scan);

}  // namespace map
