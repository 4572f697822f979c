#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "table/sheet_limits.h"

namespace table {

// A sheet's texts row by row from its first row and column, each put at its place, every other cell
// empty and a row ending at its last text.
class SheetCells {
public:
    // Puts `text` at `row` and `column`, from 0. Throws TableError TooManyColumns for a column from
    // kMostWorkbookColumns on, with its row as the line, and WorkbookTooLarge once the texts leave
    // more than kMostSkippedCells empty cells before them.
    void Put(std::size_t row, std::size_t column, std::string text);

    std::vector<std::vector<std::string>> TakeRows() { return std::move(rows_); }

private:
    std::vector<std::vector<std::string>> rows_;
    std::size_t widest_ = 0;
    std::size_t skipped_ = 0;
};

}  // namespace table
