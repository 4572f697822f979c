#include "cli/corner_table.h"

namespace cli {

void CornerTable::CornerEvaluated(const calc::Corner& corner) {
    corners_.push_back(corner);
}

void CornerTable::Print(std::FILE* out) const {
    std::fputs("corner\tT_K\tp_kPa\tZ1\tZ2\td\taccepted\n", out);
    for (const calc::Corner& c : corners_) {
        // 21 significant digits tell every 80-bit value apart, so each number reads back to its bits.
        std::fprintf(out, "T%dP%d\t%.20Le\t%.20Le\t%.20Le\t%.20Le\t%.20Le\t%d\n", c.temperatureIndex, c.pressureIndex,
                     c.T, c.p, c.z1, c.z2, c.d, c.accepted ? 1 : 0);
    }
}

}  // namespace cli
