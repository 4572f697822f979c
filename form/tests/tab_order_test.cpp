/*
 * Checks TabOrder from two sides: the exact sequence of names, and that each field's index occurs
 * once and no other control's does.
 */
#include "form/tab_order.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form/control_table.h"

namespace form {
namespace {

// Turns indices into names, so the expectation does not depend on row numbers and a failure shows
// which fields moved.
std::vector<std::string> Names(const std::vector<std::size_t>& order) {
    std::vector<std::string> names;
    for (const std::size_t i : order) {
        names.emplace_back(ControlTable()[i].name);
    }
    return names;
}

TEST(TabOrder, TheFieldsInTheOrderTabWalksThem) {
    // The range first, though its fields come last in the table; the read-only results at the end.
    const std::vector<std::string> expected = {
        "T1Edit",    "T2Edit",     "P1Edit",    "P2Edit",     "PaEdit", "N2Edit", "CO2Edit",
        "RoEdit",    "NewN2Edit",  "NewCO2Edit", "NewRoEdit", "DeltaQEdit", "TEdit", "PEdit",
    };
    EXPECT_EQ(Names(TabOrder()), expected);
}

TEST(TabOrder, HoldsEveryEditFieldOnceAndNothingElse) {
    std::vector<int> seen(ControlTable().size(), 0);
    for (const std::size_t i : TabOrder()) {
        // at() throws on an index outside the table, which fails the test.
        ++seen.at(i);
    }
    for (std::size_t i = 0; i < ControlTable().size(); ++i) {
        const ControlRow& row = ControlTable()[i];
        const bool isField = row.kind == ControlKind::Edit || row.kind == ControlKind::MaskEdit;
        // A repeated field counts 2 and a missed one 0, where 1 is expected; a label let in counts
        // 1 instead of 0.
        EXPECT_EQ(seen[i], isField ? 1 : 0) << row.name;
    }
}

}  // namespace
}  // namespace form
