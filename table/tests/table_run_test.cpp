// The rows of a table through the calculate command on one thread and on several.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/field_table.h"
#include "table/table_run.h"

namespace table {
namespace {

using Records = std::vector<std::vector<std::string>>;

// What a run hands to its sink, and how many records the source had given at the sink's first call.
struct HandedOver {
    Records rows;
    std::size_t recordsAtFirstRow = 0;
    bool everyRowGaveResults = false;
};

HandedOver RunOn(const Records& records, std::size_t jobs) {
    HandedOver run;
    std::size_t given = 0;
    const RecordSource next = [&]() -> std::optional<std::vector<std::string>> {
        if (given == records.size()) {
            return std::nullopt;
        }
        return records[given++];
    };
    run.everyRowGaveResults =
        RunTable(next, calc::FieldTable{}, ',', [&](const std::vector<std::string>& cells, const RowResults*) {
            if (run.rows.empty()) {
                run.recordsAtFirstRow = given;
            }
            run.rows.push_back(cells);
        }, jobs);
    return run;
}

// Rows that give results and rows that do not, many of them so that the threads finish out of order.
Records Table(std::optional<std::vector<std::string>> header) {
    Records records;
    if (header) {
        records.push_back(*header);
    }
    for (int i = 0; i < 500; ++i) {
        records.push_back({"1,5", i % 3 == 0 ? "" : "2", "0,72"});
        records.push_back({"1," + std::to_string(i), "2"});
    }
    return records;
}

TEST(TableRun, AnyCountOfThreadsHandsOverTheSameRowsAtTheSamePointOfTheReading) {
    const struct {
        const char* what;
        Records records;
    } kCases[] = {
        {"under a header", Table(std::vector<std::string>{"NewN2", "NewCO2", "NewRo"})},
        // The sink of a CSV starts its writer at the first row, in the format the reader has found so far.
        {"without a header", Table(std::nullopt)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const HandedOver one = RunOn(c.records, 1);
        for (const std::size_t jobs : {2, 7}) {
            SCOPED_TRACE(jobs);
            const HandedOver many = RunOn(c.records, jobs);
            EXPECT_EQ(many.rows, one.rows);
            EXPECT_EQ(many.recordsAtFirstRow, one.recordsAtFirstRow);
            EXPECT_EQ(many.everyRowGaveResults, one.everyRowGaveResults);
        }
    }
}

}  // namespace
}  // namespace table
