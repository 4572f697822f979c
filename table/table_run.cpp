#include "table/table_run.h"

#include "table/table_columns.h"
#include "table/table_error.h"

namespace table {

bool RunTable(const RecordSource& next, const calc::FieldTable& fixedTexts, char decimalSeparator, const RowSink& sink) {
    auto record = next();
    if (!record) {
        throw TableError{TableError::Kind::Empty, {}, 0};
    }
    const Columns columns = ReadColumns(*record);
    const std::size_t width = record->size();
    if (columns.headerRow) {
        auto header = std::move(*record);
        record = next();
        if (!record) {
            throw TableError{TableError::Kind::HeaderWithoutRows, {}, 0};
        }
        header.insert(header.end(), kResultHeaders.begin(), kResultHeaders.end());
        sink(header, nullptr);
    }
    bool everyRowGaveResults = true;
    for (; record; record = next()) {
        const RowResults results = CalculateRow(columns, *record, fixedTexts, decimalSeparator);
        everyRowGaveResults = everyRowGaveResults && results.gaveResults;
        if (record->size() < width) {
            record->resize(width);
        }
        record->insert(record->end(), {results.deltaQ, results.temperature, results.pressure, results.message});
        sink(*record, &results);
    }
    return everyRowGaveResults;
}

}  // namespace table
