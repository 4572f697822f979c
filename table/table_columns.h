#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/fields.h"

namespace table {

// Which cell of a record holds which input field.
struct Columns {
    bool headerRow = false;  // the first record names the columns
    std::array<std::optional<std::size_t>, calc::kInputFieldCount> fieldColumn;  // per input field
    std::optional<std::size_t> labelColumn;  // the first column that is not a field: the rows' labels
    bool operator==(const Columns&) const = default;
};

// From the first record: a header when any cell names a field (FieldOfHeader) or is one of the
// result columns' headers; a field named twice, or a result named, is a TableError. Without a header
// the record is a case: eleven texts in field order, as a batch line, any further cell a label.
Columns ReadColumns(const std::vector<std::string>& firstRecord);

}  // namespace table
