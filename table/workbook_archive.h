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
// Throws TableError: NotWorkbook (no zip, or a zip of something else), DamagedWorkbook (the archive
// cut short), WorkbookTooLarge (a part, or all together, declaring more than the bounds above).
WorkbookKind CheckWorkbookArchive(std::string_view bytes);

}  // namespace table
