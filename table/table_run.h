#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/field_table.h"
#include "table/row_calculation.h"

namespace table {

// The records of a table in order, none at the end; a reader's NextRecord.
using RecordSource = std::function<std::optional<std::vector<std::string>>()>;

// One row of the table with its results: the record's cells (a short one filled with empty cells to
// the first record's width), then the four result cells. `results` is none for the header row,
// whose result cells are kResultHeaders.
using RowSink = std::function<void(const std::vector<std::string>& cells, const RowResults* results)>;

// Runs each row of the table through the calculate command and hands it to `sink` as it goes, the
// header row first where there is one. Fields that are no columns take their texts from
// `fixedTexts`. The rows are calculated on `jobs` threads (1: on the caller's alone) and handed to
// `sink` in order, one at a time, on whichever thread: any count of threads hands over the same rows,
// the first of them before the source is asked for the record after it, as with one thread.
// Returns whether every row gave results. Throws TableError for a table without a record, for a
// header without rows, and as ReadColumns and the source throw; what the source or `sink` throws
// comes after every row before it is handed over, as with one thread.
bool RunTable(const RecordSource& next, const calc::FieldTable& fixedTexts, char decimalSeparator,
              const RowSink& sink, std::size_t jobs);

}  // namespace table
