#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/field_table.h"
#include "table/table_columns.h"

namespace table {

// The headers of the columns a table gains: ΔQ, t, p and the message of a row without results.
inline constexpr std::array<std::string_view, 4> kResultHeaders = {"ΔQ, %", "t, °C", "p, кПа", "Сообщение"};

struct RowResults {
    std::string deltaQ, temperature, pressure;  // the result texts in UTF-8, as the window writes them
    std::string message;                        // empty with results; else the input error or fault report
    bool gaveResults = false;
};

// Runs the command over a table whose input texts are entered, and reads its results.
RowResults ResultsOf(calc::FieldTable& texts, char decimalSeparator);

// The case of one record: the texts of its columns (an empty text for a cell the record lacks),
// every other input field's text from `fixedTexts`; results byte for byte those of a batch line
// with the same eleven texts.
RowResults CalculateRow(const Columns& columns, const std::vector<std::string>& record,
                        const calc::FieldTable& fixedTexts, char decimalSeparator);

}  // namespace table
