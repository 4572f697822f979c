/*
 * Turns one record into a filled-in set of input texts, runs the calculation over it and picks out
 * the result texts or the message.
 */
#include "table/row_calculation.h"

#include "calc/command_run.h"
#include "calc/fields.h"

namespace table {

RowResults ResultsOf(calc::FieldTable& texts, char decimalSeparator) {
    const calc::Outcome outcome = calc::Calculate(texts, decimalSeparator);
    if (outcome.kind != calc::Outcome::Kind::Results) {
        return {{}, {}, {}, outcome.message, false};
    }
    using calc::FieldNamed;
    return {calc::TextOf(texts, FieldNamed("DeltaQEdit").name), calc::TextOf(texts, FieldNamed("TEdit").name),
            calc::TextOf(texts, FieldNamed("PEdit").name), {}, true};
}

RowResults CalculateRow(const Columns& columns, const std::vector<std::string>& record,
                        const calc::FieldTable& fixedTexts, char decimalSeparator) {
    // Each row works on its own copy, so nothing entered or calculated for one row reaches the
    // next.
    calc::FieldTable texts = fixedTexts;
    for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
        if (const auto column = columns.fieldColumn[i]) {
            // A mapped column missing from a short record enters an empty text, never the fixed
            // one.
            calc::EnterText(texts, calc::kFields[i].name, *column < record.size() ? record[*column] : std::string());
        }
    }
    return ResultsOf(texts, decimalSeparator);
}

}  // namespace table
