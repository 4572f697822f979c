#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/sheet_limits.h"

namespace table {

// The cells of an XLSX or ODS workbook's first sheet, or of the sheet named `sheet`, as texts row by
// row from the sheet's first row and column; a row ends at its last cell with a value. A string is
// itself; a formula is its cached result; a number is its shown text where its format is one
// ShownNumberText honours, else the shortest text that reads back to the same double, written with
// `decimalSeparator` (the one the cases are then read with); a date of an ODS is the text shown in
// the cell, or "15.03.2024 13:45:30" where the file keeps none.
// Throws TableError (kinds of CheckWorkbookArchive; DamagedWorkbook for a part that cannot be read,
// with the importer's own English reason; WorkbookTooLarge where values leave more than
// kMostSkippedCells empty cells before them; NoSheet; MissingSheet; TooManyColumns with the row as
// the line), std::filesystem::filesystem_error where the file cannot be read.
// An ODS's row saved once for several equal ones, which the importer gives once, is read as every
// row it stands for (WorkbookTooLarge where those would add more than a few million cells, or more
// text than the whole file may inflate to).
// An ODS's text cell is its text as typed: its spaces, tabs and line breaks kept, its paragraphs
// as lines, a note left out (WorkbookTooLarge where spaces saved counted would make the texts
// larger than a sheet's part may be).
// An XLSX's inline strings, which writers streaming a sheet write and the importer leaves out, are
// read from the sheet again.
// What the importer does not pass on, and so this reading leaves out: an ODS's number formats (its
// numbers come as the shortest text), its percentage, currency, time and true/false cells, and
// string results of formulas.
std::vector<std::vector<std::string>> ReadWorkbook(const std::filesystem::path& file,
                                                   std::optional<std::string_view> sheet, char decimalSeparator);

// The same from the workbook's bytes, as read from standard input.
std::vector<std::vector<std::string>> ReadWorkbookBytes(std::string_view bytes, std::optional<std::string_view> sheet,
                                                        char decimalSeparator);

}  // namespace table
