#pragma once

#include <memory>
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

// An XLSX workbook of one sheet, written a row at a time as the rows come, so that only the row at
// hand is kept; its texts are inline strings. Its bytes are the caller's to write whole or not at
// all. The writing library writes only to files, so the workbook is made in a private temporary
// folder that is removed with the writer, whatever happens.
// StartWorkbook and each member throw TableError WorkbookNotWritten (a text over 32 767 characters,
// a table larger than a sheet, a temporary folder that cannot be made or written) with the
// library's or the system's reason.
class WorkbookWriter {
public:
    virtual ~WorkbookWriter() = default;

    // The next row of the sheet, from its first column.
    virtual void AddRow(const std::vector<WorkbookCell>& cells) = 0;

    // The workbook's bytes, once every row is added; nothing may be added after.
    virtual std::string Finish() = 0;
};

// A writer of a new workbook; the front ends reach it through their own table of the workbook
// functions, as builds without the writing library have none.
std::unique_ptr<WorkbookWriter> StartWorkbook();

}  // namespace table
