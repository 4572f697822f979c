/*
 * Decides whether a table's first record names its columns or is already a case, and maps input
 * fields to columns accordingly. One recognised cell is enough to make the whole record a header.
 */
#include "table/table_columns.h"

#include <algorithm>

#include "table/header_words.h"
#include "table/result_columns.h"
#include "table/table_error.h"

namespace table {
namespace {

bool IsResultHeader(const std::string& cell) {
    return std::find(kResultHeaders.begin(), kResultHeaders.end(), cell) != kResultHeaders.end();
}

}  // namespace

Columns ReadColumns(const std::vector<std::string>& firstRecord) {
    Columns columns;
    columns.headerRow = std::any_of(firstRecord.begin(), firstRecord.end(), [](const std::string& cell) {
        return FieldOfHeader(cell) != nullptr || IsResultHeader(cell);
    });
    if (!columns.headerRow) {
        for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
            columns.fieldColumn[i] = i;
        }
        // With eleven input fields at columns 0 to 10, a twelfth cell at index 11 becomes the
        // label.
        if (firstRecord.size() > calc::kInputFieldCount) {
            columns.labelColumn = calc::kInputFieldCount;
        }
        return columns;
    }
    for (std::size_t column = 0; column < firstRecord.size(); ++column) {
        const std::string& cell = firstRecord[column];
        const calc::FieldDefault* field = FieldOfHeader(cell);
        if (IsResultHeader(cell) || (field != nullptr && !calc::IsInputField(*field))) {
            throw TableError{TableError::Kind::ResultColumn, cell, 1};
        }
        if (field == nullptr) {
            // Only the first unknown column becomes the label; later ones are passed over.
            if (!columns.labelColumn) {
                columns.labelColumn = column;
            }
            continue;
        }
        // The index is the pointer's distance into kFields, so FieldOfHeader must point into that
        // array and the input fields must come first in it.
        auto& fieldColumn = columns.fieldColumn[static_cast<std::size_t>(field - calc::kFields.data())];
        if (fieldColumn) {
            throw TableError{TableError::Kind::DuplicateColumn, cell, 1};
        }
        fieldColumn = column;
    }
    return columns;
}

}  // namespace table
