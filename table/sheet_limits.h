#pragma once

#include <cstddef>

namespace table {

// The largest sheet a spreadsheet makes, which a cell's address stays within.
inline constexpr std::size_t kSheetRows = 1048576;
inline constexpr std::size_t kSheetColumns = 16384;

// The most columns a sheet's row may fill, as many as a CSV record may have.
inline constexpr std::size_t kMostWorkbookColumns = 1024;

// The most empty cells that a sheet's values may leave before them in their rows, which are kept
// whole: a few bytes place a value a thousand columns on, in each of a million rows.
inline constexpr std::size_t kMostSkippedCells = std::size_t{1} << 22;

}  // namespace table
