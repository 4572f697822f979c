/*
 * Runs CalculateRow on records of texts and compares the results, the message and the gaveResults
 * flag it returns. The first test sends the command's shared cases through it by position, with
 * columns read from a record that is no header. The second reads a header, so that some fields get
 * their text from a column and the others from a table of fixed texts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/command_run.h"
#include "calc/tests/command_cases.h"
#include "table/row_calculation.h"

namespace table {
namespace {

// Every case the front ends share, as a headerless record, gives the results and messages it is known for.
TEST(CalculateRow, GivesEachSharedCaseItsKnownOutcome) {
    // These texts just have to be no header words. ReadColumns then puts each input field at the
    // column of its own index, and the columns hold none of the ones.
    const Columns batchColumns = ReadColumns(std::vector<std::string>(calc::kInputFieldCount, "1"));
    for (const calc::test::CommandCase& c : calc::test::CommandCases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> record;
        // The names are dropped here, so a text finds its field by position and a case has to list
        // its texts in field order.
        for (const auto& [name, text] : c.texts) {
            record.push_back(text);
        }
        const RowResults results = CalculateRow(batchColumns, record, calc::FieldTable(), ',');
        EXPECT_EQ(results.gaveResults, c.ends == calc::test::CommandCase::Ends::Results);
        if (c.ends == calc::test::CommandCase::Ends::Results) {
            const auto shown = c.Shown();
            EXPECT_EQ((std::vector<std::string>{results.deltaQ, results.temperature, results.pressure}),
                      (std::vector<std::string>{shown[0].second, shown[1].second, shown[2].second}));
            EXPECT_EQ(results.message, "");
        } else {
            // Just the beginning is compared, so the row's message may go on after the shared
            // text.
            EXPECT_TRUE(results.message.starts_with(c.message)) << results.message;
        }
    }
}

// Texts not in a column come from the fixed ones; a cell the record lacks is empty, not the fixed text.
TEST(CalculateRow, TakesFixedTextsForFieldsThatAreNoColumns) {
    const Columns columns = ReadColumns({"Дата", "N2 изм", "CO2 изм", "ρ изм"});
    const struct {
        const char* what;
        std::vector<std::string> record;
        std::vector<std::pair<std::string, std::string>> fixed;
        RowResults results;
    } kCases[] = {
        {"the worked example's changed composition", {"май", "1,5", "2", "0,72"}, {},
         {"0,0894", "-30", "500", "", true}},
        {"a range from the fixed texts", {"май", "1,5", "2", "0,72"}, {{"T1Edit", "20"}, {"T2Edit", "20"}, {"P2Edit", "300"}},
         {"0,0282", "20", "300", "", true}},
        {"a short record", {"май", "1,5", "2"}, {{"NewRoEdit", "0,72"}}, {"", "", "", "Введите данные для расчета!", false}},
        {"a quoted number with a thousands separator", {"май", "1,5", "2", "1,234.5"}, {},
         {"", "", "", "Введите данные для расчета!", false}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        calc::FieldTable fixed;
        for (const auto& [name, text] : c.fixed) {
            calc::EnterText(fixed, name, text);
        }
        // The short record has a ρ column but no fourth cell. The fixed 0,72 for NewRoEdit would
        // complete the data, so getting the message instead of results shows that it was not used.
        const RowResults results = CalculateRow(columns, c.record, fixed, ',');
        EXPECT_EQ((std::vector<std::string>{results.deltaQ, results.temperature, results.pressure, results.message}),
                  (std::vector<std::string>{c.results.deltaQ, c.results.temperature, c.results.pressure,
                                            c.results.message}));
        EXPECT_EQ(results.gaveResults, c.results.gaveResults);
    }
}

}  // namespace
}  // namespace table
