#pragma once

#include <optional>
#include <string>
#include <vector>

namespace table {

// A cell of a table written as a workbook: a number in its format code, else a text.
struct WorkbookCell {
    std::string text;
    std::optional<double> number;  // written as a number where there is one, the text left aside
    std::string numberFormat;      // the number's format code ("0.0000" for ΔQ); empty for General
};

// The bytes of an XLSX workbook of one sheet holding `rows`, for the caller to write whole or not at
// all. The writing library writes only to files, so the workbook is made in a private temporary
// folder that is removed before this returns, whatever happens.
// Throws TableError WorkbookNotWritten (a text over 32 767 characters, a table larger than a sheet,
// a temporary folder that cannot be made or written) with the library's or the system's reason.
std::string WriteWorkbook(const std::vector<std::vector<WorkbookCell>>& rows);

}  // namespace table
