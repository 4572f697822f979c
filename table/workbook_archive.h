#pragma once

#include <cstddef>
#include <string_view>

namespace table {

// The largest inflated size a part of a workbook may declare: four times the sheet of a real
// 100 000-row table of 15 columns (55 MB), so a zip bomb is refused before anything is inflated.
inline constexpr std::size_t kMostWorkbookPartBytes = std::size_t{256} << 20;
// The largest inflated size of all parts together, and of the workbook file itself.
inline constexpr std::size_t kMostWorkbookBytes = std::size_t{512} << 20;

enum class WorkbookKind { Xlsx, Ods };

// Which kind of workbook the bytes of a file are, from its zip archive's central directory alone.
// Throws TableError: NotWorkbook (detail "ZIP" for a zip archive of something else, else empty),
// DamagedWorkbook (the archive cut short or its directory damaged; no detail), WorkbookTooLarge
// (detail: the part declaring more than kMostWorkbookPartBytes; empty for the file, or all parts
// together, over kMostWorkbookBytes).
WorkbookKind CheckWorkbookArchive(std::string_view bytes);

}  // namespace table
