#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/workbook_writer.h"

namespace cli {

// The workbook reader and writer of the table layer, where this deltaq is built with their libraries
// (the native Linux build); the Windows and ARM builds read and write CSV tables only.
struct WorkbookFiles {
    // The rows of the workbook's first sheet or of `sheet`, as table::ReadWorkbookBytes gives them.
    std::vector<std::vector<std::string>> (*read)(std::string_view bytes, std::optional<std::string_view> sheet,
                                                  char decimalSeparator);
    // A writer of an XLSX, as table::StartWorkbook makes it.
    std::unique_ptr<table::WorkbookWriter> (*startWriting)();
};

// This build's workbook reader and writer, or none where it has none.
const WorkbookFiles* Workbooks();

}  // namespace cli
