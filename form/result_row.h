#pragma once

#include <string>
#include <string_view>

#include "calc/range_scan.h"

namespace form {

// The result row as the window reads it, e.g. "ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа." with a
// newline.
std::string ResultRow(std::string_view deltaQ, std::string_view t, std::string_view p);

// A point in the words of the result row, without the preposition before it and the period after:
// "t = -30 °C, p = 500 кПа" for the texts "-30" and "500".
std::string PointPlace(std::string_view t, std::string_view p);

// The result row of the point that set a scan's maximum, written as the command writes a corner's,
// with that decimal separator.
std::string ResultRow(const calc::ScanMaximum& maximum, char separator);

}  // namespace form
