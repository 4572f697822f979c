#include "table/workbook_writer.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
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
        if (error || mkdtemp(name.data()) == nullptr) Refuse(std::strerror(error ? error.value() : errno));
        path_ = name;
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

}  // namespace

std::string WriteWorkbook(const std::vector<std::vector<WorkbookCell>>& rows) {
    const PrivateFolder folder;
    const std::string file = (folder.Path() / "table.xlsx").string();
    std::string tmpdir = folder.Path().string();
    // Shared strings, not the streaming mode's inline ones, which some readers leave out.
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new_opt(file.c_str(), &options));
    if (!workbook) Check(LXW_ERROR_CREATING_XLSX_FILE);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);
    std::map<std::string, lxw_format*> formats;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r >= LXW_ROW_MAX) Check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c >= LXW_COL_MAX) Check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
            const WorkbookCell& cell = rows[r][c];
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            if (cell.number) {
                lxw_format* format = nullptr;
                if (!cell.numberFormat.empty()) {
                    auto& known = formats[cell.numberFormat];
                    if (known == nullptr) {
                        known = workbook_add_format(workbook.get());
                        format_set_num_format(known, cell.numberFormat.c_str());
                    }
                    format = known;
                }
                Check(worksheet_write_number(sheet, row, col, *cell.number, format));
            } else if (!cell.text.empty()) {
                Check(worksheet_write_string(sheet, row, col, cell.text.c_str(), nullptr));
            }
        }
    }
    Check(workbook_close(workbook.release()));
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (!in || bytes.empty()) Refuse(std::strerror(errno));
    return bytes;
}

}  // namespace table
