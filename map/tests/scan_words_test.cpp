#include "map/scan_words.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc/cp1251.h"
#include "calc/field_table.h"
#include "calc/range_scan.h"

namespace map {
namespace {

// The lines under the map and the caption's sentence, with both maxima and with none: a maximum no
// point gave has no row, so nothing of a row's ending may be cut from its words.
TEST(ScanWords, NameBothMaximaOrTheirAbsence) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> texts;
        std::size_t temperatures, pressures;
        const char* cornersLine;
        const char* gridLine;
        const char* sentence;
    };
    const Case kCases[] = {
        {"the help's example, its maximum on the corner (T1, P2)",
         {{"NewN2Edit", "1,5"}, {"NewCO2Edit", "2"}, {"NewRoEdit", "0,72"}},
         3, 2,
         "По углам: ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.",
         "По сетке 3 × 2: ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.",
         "По углам: ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа; по сетке: ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа."},
        {"every point faulted or had a negative Z1",
         {{"NewN2Edit", "1,5"}, {"NewCO2Edit", "2"}, {"NewRoEdit", "0,72"}, {"T1Edit", "-300"}, {"T2Edit", "-273,15"}},
         5, 3,
         "По углам: нет результата",
         "По сетке 5 × 3: нет результата",
         "По углам: нет результата; по сетке: нет результата."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        calc::FieldTable table;
        for (const auto& [name, text] : c.texts) {
            table.SetText(name, calc::Utf8ToCp1251(text));
        }
        const calc::RangeScan scan = calc::ScanRange(table, ',', c.temperatures, c.pressures);
        EXPECT_EQ(CornersLine(scan), c.cornersLine);
        EXPECT_EQ(GridLine(scan), c.gridLine);
        EXPECT_EQ(MaximaSentence(scan), c.sentence);
    }
}

}  // namespace
}  // namespace map
