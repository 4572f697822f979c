#include "cli/corner_table.h"

#include "calc/extended_text.h"

namespace cli {

void CornerTable::CornerEvaluated(const calc::Corner& corner) {
    corners_.push_back(corner);
}

void CornerTable::Print(std::FILE* out) const {
    std::fputs("corner\tT_K\tp_kPa\tZ1\tZ2\td\taccepted\n", out);
    for (const calc::Corner& c : corners_) {
        // 21 significant digits tell every 80-bit value apart, so each number reads back to its bits.
        std::fprintf(out, "T%dP%d\t%s\t%s\t%s\t%s\t%s\t%d\n", c.temperatureIndex, c.pressureIndex,
                     calc::ScientificText(c.T).c_str(), calc::ScientificText(c.p).c_str(),
                     calc::ScientificText(c.z1).c_str(), calc::ScientificText(c.z2).c_str(),
                     calc::ScientificText(c.d).c_str(), c.accepted ? 1 : 0);
    }
}

}  // namespace cli
