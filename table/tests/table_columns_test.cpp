/*
 * Checks how the cells of a table's first record become columns. FieldOfHeader matches one cell to
 * a field by name or caption, and the first test goes through the spellings it accepts and
 * refuses. ReadColumns works on the whole record: it yields a Columns value, which the second test
 * compares with ones built by FieldsAt, or throws a TableError, which the third test catches.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table/header_words.h"
#include "table/table_columns.h"
#include "table/table_error.h"

namespace table {
namespace {

// Case, extra spaces, subscript digits, ё for е and a unit after a comma make no difference to a
// match. The name may lose its Edit ending, but Edit alone or a longer word such as N2Editor
// matches nothing.
TEST(HeaderWords, NameFieldsByNameAndByCaption) {
    const struct {
        const char* cell;
        const char* field;  // nullptr: no field
    } kCases[] = {
        {"T1Edit", "T1Edit"},
        {"newroedit", "NewRoEdit"},
        {"NEWN2", "NewN2Edit"},
        {"N2", "N2Edit"},
        {"N₂", "N2Edit"},
        {"CO2", "CO2Edit"},
        {"ρ", "RoEdit"},
        {"ρ, кг/м³", "RoEdit"},
        {"Плотность", "RoEdit"},
        {"  плотность   изм ", "NewRoEdit"},
        {"Плотность измененная", "NewRoEdit"},
        {"плотность изменённая", "NewRoEdit"},
        {"N2 изм", "NewN2Edit"},
        {"CO₂ новый", "NewCO2Edit"},
        {"t от", "T1Edit"},
        {"T ОТ, °C", "T1Edit"},
        {"Температура до", "T2Edit"},
        {"p от, кПа", "P1Edit"},
        {"P до", "P2Edit"},
        {"Pa", "PaEdit"},
        {"Давление атм., кПа", "PaEdit"},
        {"ΔQ, %", "DeltaQEdit"},
        {"DeltaQEdit", "DeltaQEdit"},
        {"t, °C", "TEdit"},
        {"p, кПа", "PEdit"},
        {"Дата", nullptr},
        {"Счетчик", nullptr},
        {"", nullptr},
        {"Edit", nullptr},
        {"N2Editor", nullptr},
        {"Сообщение", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.cell);
        const calc::FieldDefault* field = FieldOfHeader(c.cell);
        if (c.field == nullptr) {
            // The name is streamed just when the check fails, and then field is not null, so a
            // passing case does not dereference the null pointer.
            EXPECT_EQ(field, nullptr) << field->name;
        } else {
            // ASSERT leaves the test at a null field, because the next line dereferences it.
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->name, c.field);
        }
    }
}

// Builds an expected Columns from pairs of field index and column index. A field that is not
// listed keeps what a new Columns holds for it.
Columns FieldsAt(std::vector<std::pair<std::size_t, std::size_t>> fieldAndColumn, std::optional<std::size_t> label,
                 bool header = true) {
    Columns columns;
    columns.headerRow = header;
    for (const auto& [field, column] : fieldAndColumn) {
        columns.fieldColumn[field] = column;
    }
    columns.labelColumn = label;
    return columns;
}

// Under a header the label is the first column that names no field: with T1Edit, Счетчик, T2Edit,
// Дата it is column 1, not 3. Without a header all eleven fields get their columns even if the
// record has two texts, and a twelfth text is the label.
TEST(ReadColumns, TakesAHeaderOrElevenTextsInFieldOrder) {
    const struct {
        const char* what;
        std::vector<std::string> record;
        Columns columns;
    } kCases[] = {
        {"a date and the changed composition", {"Дата", "N2 изм", "CO2 изм", "ρ изм"},
         FieldsAt({{8, 1}, {9, 2}, {10, 3}}, 0)},
        {"fields by name, a meter between them", {"T1Edit", "Счетчик", "T2Edit", "Дата"}, FieldsAt({{0, 0}, {1, 2}}, 1)},
        {"no word of a header: a case", {"-30", "40", "300", "500", "100", "0,12", "1,01", "0,6833", "1,5", "2", "0,72", "№ 5"},
         FieldsAt({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}, 11, false)},
        {"a short case", {"-30", "40"},
         FieldsAt({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}, {}, false)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadColumns(c.record), c.columns);
    }
}

// The detail is the offending cell as it was written. For a duplicate that is the later one: N2
// and then N2Edit are the same field, and N2Edit is reported.
TEST(ReadColumns, RefusesAFieldNamedTwiceAndAResultNamed) {
    const struct {
        std::vector<std::string> record;
        TableError::Kind kind;
        std::string detail;
    } kCases[] = {
        {{"N2", "Дата", "N2Edit"}, TableError::Kind::DuplicateColumn, "N2Edit"},
        {{"ρ", "Плотность"}, TableError::Kind::DuplicateColumn, "Плотность"},
        {{"N2", "ΔQ, %"}, TableError::Kind::ResultColumn, "ΔQ, %"},
        {{"Дата", "PEdit"}, TableError::Kind::ResultColumn, "PEdit"},
        {{"Дата", "Сообщение"}, TableError::Kind::ResultColumn, "Сообщение"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.detail);
        try {
            ReadColumns(c.record);
            // This does not end the test, so the cases after it still run.
            ADD_FAILURE() << "read as columns";
        } catch (const TableError& error) {
            EXPECT_EQ(error.kind, c.kind);
            EXPECT_EQ(error.detail, c.detail);
        }
    }
}

}  // namespace
}  // namespace table
