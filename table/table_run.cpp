#include "table/table_run.h"

#include <cstddef>
#include <utility>

#include "table/ordered_groups.h"
#include "table/table_columns.h"
#include "table/table_error.h"

namespace table {
namespace {

// A row of the table with its results, as the sink takes it.
struct Row {
    std::vector<std::string> cells;
    RowResults results;
};

std::size_t BytesOf(const std::vector<std::string>& record) {
    std::size_t bytes = 0;
    for (const std::string& cell : record) {
        bytes += cell.size();
    }
    return bytes;
}

}  // namespace

bool RunTable(const RecordSource& next, const calc::FieldTable& fixedTexts, char decimalSeparator,
              const RowSink& sink, std::size_t jobs) {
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
    const auto calculate = [&](std::vector<std::string>& cells) {
        RowResults results = CalculateRow(columns, cells, fixedTexts, decimalSeparator);
        if (cells.size() < width) {
            cells.resize(width);
        }
        cells.insert(cells.end(), {results.deltaQ, results.temperature, results.pressure, results.message});
        return Row{std::move(cells), std::move(results)};
    };
    const auto handOver = [&](Row& row) {
        everyRowGaveResults = everyRowGaveResults && row.results.gaveResults;
        sink(row.cells, &row.results);
        return true;
    };
    // The first row is handed over before the next record is read, as with one thread: the sink may
    // start from what the source has found by then, as a CSV writer does from the reader's format.
    Row first = calculate(*record);
    handOver(first);
    record = next();
    OrderedGroups<std::vector<std::string>, Row> rows(jobs, calculate, handOver);
    while (record) {
        const std::size_t bytes = BytesOf(*record);
        if (!rows.Add(std::move(*record), bytes)) {
            break;
        }
        try {
            record = next();
        } catch (...) {
            rows.Finish();  // the rows before the one that cannot be read are written first, as they came
            throw;
        }
    }
    rows.Finish();
    return everyRowGaveResults;
}

}  // namespace table
