#include "cli/workbook_files.h"

#include "table/workbook_reader.h"

namespace cli {

const WorkbookFiles* Workbooks() {
    static constexpr WorkbookFiles kWorkbooks{&table::ReadWorkbookBytes, &table::StartWorkbook};
    return &kWorkbooks;
}

}  // namespace cli
