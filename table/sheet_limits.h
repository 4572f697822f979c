#pragma once

#include <cstddef>

namespace table {

// The most columns a sheet's row may fill, as many as a CSV record may have.
inline constexpr std::size_t kMostWorkbookColumns = 1024;

// The most empty cells that a sheet's values may leave before them in their rows, which are kept
// whole: a few bytes place a value a thousand columns on, in each of a million rows.
inline constexpr std::size_t kMostSkippedCells = std::size_t{1} << 22;

}  // namespace table
