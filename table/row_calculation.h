#pragma once

#include <string>
#include <vector>

#include "calc/field_table.h"
#include "table/result_columns.h"
#include "table/table_columns.h"

namespace table {

struct RowResults {
    std::string deltaQ, temperature, pressure;  // the result texts in UTF-8, as the window writes them
    std::string message;                        // empty with results; else the input error or fault report
    bool gaveResults = false;
    bool faulted = false;  // the message is the report of an arithmetic fault
};

// Runs the command over a table whose input texts are entered, and reads its results.
RowResults ResultsOf(calc::FieldTable& texts, char decimalSeparator);

// The case of one record: the texts of its columns (an empty text for a cell the record lacks),
// every other input field's text from `fixedTexts`; results byte for byte those of a batch line
// with the same eleven texts.
RowResults CalculateRow(const Columns& columns, const std::vector<std::string>& record,
                        const calc::FieldTable& fixedTexts, char decimalSeparator);

}  // namespace table
