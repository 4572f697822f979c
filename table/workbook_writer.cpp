/*
 * Builds a one-sheet XLSX with libxlsxwriter in a temporary folder and hands back its bytes.
 * AddRow passes the cells straight to the library under a running row counter; Finish closes the
 * workbook, which completes the file on disk, and reads that file back. Library error codes go
 * through Check and system errors through Refuse, both ending in TableError WorkbookNotWritten.
 * Finish is called once and last, since it gives the workbook up.
 */
#include "table/workbook_writer.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "table/table_error.h"

namespace table {
namespace {

[[noreturn]] void Refuse(std::string detail) {
    throw TableError{TableError::Kind::WorkbookNotWritten, std::move(detail)};
}

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR) Refuse(lxw_strerror(error));
}

// A folder of this process's own under the temporary folder, removed with everything in it.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code error;
        std::string name = (std::filesystem::temp_directory_path(error) / "deltaq-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X's in place, hence the mutable string.
        // It is not called when the temporary folder itself could not be found, and the reason is
        // then taken from `error`, not errno.
        if (error || mkdtemp(name.data()) == nullptr) Refuse(std::strerror(error ? error.value() : errno));
        path_ = name;
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder() {
        // With an error code remove_all reports a failure there instead of throwing, which would
        // end the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct WorkbookCloser {
    // Runs only for a writer dropped before Finish: closing is also what frees the workbook, and
    // the result no longer matters.
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

class XlsxWriter final : public WorkbookWriter {
public:
    XlsxWriter() {
        // Rows written out as they come, with their texts inline: no table of shared strings kept
        // whole, which cost a tree search and a lasting allocation a cell.
        lxw_workbook_options options{};
        options.constant_memory = 1;
        options.tmpdir = tmpdir_.data();
        workbook_.reset(workbook_new_opt(file_.c_str(), &options));
        if (!workbook_) Check(LXW_ERROR_CREATING_XLSX_FILE);
        sheet_ = workbook_add_worksheet(workbook_.get(), nullptr);
    }

    void AddRow(const std::vector<WorkbookCell>& cells) override {
        if (row_ >= LXW_ROW_MAX) Check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        const auto row = static_cast<lxw_row_t>(row_++);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Tested before the cast: lxw_col_t has 16 bits, so column 65536 would otherwise wrap
            // to 0 and land in the first cell.
            if (c >= LXW_COL_MAX) Check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
            const WorkbookCell& cell = cells[c];
            const auto col = static_cast<lxw_col_t>(c);
            if (cell.number) {
                Check(worksheet_write_number(sheet_, row, col, *cell.number, FormatOf(cell.numberFormat)));
            } else if (!cell.text.empty()) {
                // A cell with neither number nor text writes nothing but still takes its column.
                Check(worksheet_write_string(sheet_, row, col, cell.text.c_str(), nullptr));
            }
        }
    }

    std::string Finish() override {
        // Released first, so that the closer does not close the workbook a second time, even when
        // Check throws.
        Check(workbook_close(workbook_.release()));
        std::ifstream in(file_, std::ios::binary | std::ios::ate);
        // Opened at its end, the file gives its size as the position; one that cannot be opened
        // counts as 0 and is refused.
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        if (size <= 0) Refuse(std::strerror(errno));
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (!in.seekg(0) || !in.read(bytes.data(), size)) Refuse(std::strerror(errno));
        return bytes;
    }

private:
    lxw_format* FormatOf(const std::string& code) {
        if (code.empty()) return nullptr;
        // A reference into the map: a new code starts as null and the format made below is stored
        // through it, so each code gets one format, owned by the workbook.
        lxw_format*& format = formats_[code];
        if (format == nullptr) {
            format = workbook_add_format(workbook_.get());
            format_set_num_format(format, code.c_str());
        }
        return format;
    }

    const PrivateFolder folder_;  // first made, last removed
    const std::string file_ = (folder_.Path() / "table.xlsx").string();
    std::string tmpdir_ = folder_.Path().string();
    // Declared after the folder and so closed before it is removed, as closing still writes files
    // there.
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook_;
    lxw_worksheet* sheet_ = nullptr;
    std::map<std::string, lxw_format*> formats_;
    std::size_t row_ = 0;
};

}  // namespace

std::unique_ptr<WorkbookWriter> StartWorkbook() {
    return std::make_unique<XlsxWriter>();
}

}  // namespace table
