#include "calc/corner_table.h"

#include "extended/extended_text.h"

namespace calc {

void CornerTable::CornerEvaluated(const Corner& corner) {
    corners_.push_back(corner);
}

std::string CornerTable::Text() const {
    std::string text = "corner\tT_K\tp_kPa\tZ1\tZ2\td\taccepted\n";
    for (const Corner& c : corners_) {
        // 21 significant digits tell every 80-bit value apart, so each number reads back to its bits.
        text += "T" + std::to_string(c.temperatureIndex) + "P" + std::to_string(c.pressureIndex);
        for (const extended::Extended& value : {c.T, c.p, c.z1, c.z2, c.d}) {
            text += "\t" + extended::ScientificText(value);
        }
        text += c.accepted ? "\t1\n" : "\t0\n";
    }
    return text;
}

void CornerTable::Print(std::FILE* out) const {
    std::fputs(Text().c_str(), out);
}

}  // namespace calc
