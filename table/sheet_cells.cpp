/*
 * Grows a sheet's rows as texts arrive and limits the empty cells left between them.
 */
#include "table/sheet_cells.h"

#include <algorithm>
#include <utility>

#include "table/table_error.h"

namespace table {

void SheetCells::Put(std::size_t row, std::size_t column, std::string text) {
    if (column >= kMostWorkbookColumns) {
        throw TableError{TableError::Kind::TooManyColumns, {}, row + 1};
    }
    if (rows_.size() <= row) {
        rows_.resize(row + 1);
    }
    std::vector<std::string>& cells = rows_[row];
    if (cells.size() <= column) {
        // A text for column 5 of a row holding 2 cells adds 5 - 2 = 3. The sum runs over all rows
        // and never falls, even when a gap is filled later.
        skipped_ += column - cells.size();
        if (skipped_ > kMostSkippedCells) {
            throw TableError{TableError::Kind::WorkbookTooLarge, {}};
        }
        if (cells.empty()) {
            cells.reserve(widest_);  // most rows are as wide as the ones before
        }
        cells.resize(column + 1);
        widest_ = std::max(widest_, column + 1);
    }
    cells[column] = std::move(text);
}

}  // namespace table
