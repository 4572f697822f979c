#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace table {

// The row and column from 0 of a cell address such as "B12", none where it is not one within the
// largest sheet a spreadsheet makes.
std::optional<std::pair<std::size_t, std::size_t>> CellAddress(std::string_view address);

// The inline strings of an XLSX's first sheet, or of the sheet named `sheet`, each at its row and
// column from 0, every other cell empty; a string of rich text is its runs' texts together, without
// its phonetic guides. Writers that stream a sheet write their texts so (<c t="inlineStr"><is>…),
// and the importer leaves them out.
// Expects an archive that CheckWorkbookArchive has passed, and runs beside the importer, whose
// reasons for refusing the same parts come first. Throws TableError DamagedWorkbook (a part or an
// address that the sheet's cells cannot be placed by), TooManyColumns (a string beyond
// kMostWorkbookColumns, with its row as the line) and WorkbookTooLarge (strings leaving more than
// kMostSkippedCells empty cells before them), and what the archive and XML readers throw.
std::vector<std::vector<std::string>> ReadInlineStrings(std::string_view bytes, std::optional<std::string_view> sheet);

}  // namespace table
