#include "calc/command_run.h"

#include <vector>

#include <gtest/gtest.h>

#include "calc/cp1251.h"

namespace calc {
namespace {

// What a front end prints of a run: every write, in order, in UTF-8, and nothing of the error box.
TEST(WritesAsUtf8, KeepsTheWritesInOrderAndLeavesOutTheBox) {
    FieldTable table;
    table.WriteText("TEdit", Utf8ToCp1251("−30 °C"));  // the minus sign has no single-byte form
    table.WriteText("DeltaQEdit", "");
    table.ShowErrorBox(Utf8ToCp1251("Ошибка"), Utf8ToCp1251("Ошибка"));
    table.WriteText("TEdit", Utf8ToCp1251("Ж"));
    const std::vector<FieldTable::Write> expected = {
        {"TEdit", "\xEF\xBF\xBD" "30 °C"}, {"DeltaQEdit", ""}, {"TEdit", "Ж"}};
    EXPECT_EQ(WritesAsUtf8(table), expected);
}

}  // namespace
}  // namespace calc
