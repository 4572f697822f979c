#include "cli/workbook_files.h"

namespace cli {

const WorkbookFiles* Workbooks() {
    return nullptr;
}

}  // namespace cli
