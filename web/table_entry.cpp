// What the page's table area calls: a table pasted or dropped into the page, its rows calculated a
// slice at a time so that the page stays responsive between slices, and the table with its results
// as the text to copy and the CSV to save.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/command_run.h"
#include "calc/decimal_separator.h"
#include "calc/field_table.h"
#include "calc/fields.h"
#include "table/csv_reader.h"
#include "table/csv_writer.h"
#include "table/row_calculation.h"
#include "table/table_columns.h"
#include "table/table_error.h"
#include "web/table_error_text.h"

namespace {

using emscripten::val;
using Records = std::vector<std::vector<std::string>>;

val ArrayOf(const std::vector<std::string>& texts) {
    val array = val::array();
    for (const std::string& text : texts) {
        array.call<void>("push", text);
    }
    return array;
}

// A table the page holds: its records as read, which column is which field, and each row's results
// once calculated. A table that cannot be calculated holds only why.
class PageTable {
public:
    explicit PageTable(Records records) : records_(std::move(records)) {
        try {
            if (records_.empty()) {
                throw table::TableError{table::TableError::Kind::Empty, {}, 0};
            }
            columns_ = table::ReadColumns(records_.front());
            if (RowCount() == 0) {
                throw table::TableError{table::TableError::Kind::HeaderWithoutRows, {}, 0};
            }
        } catch (const table::TableError& error) {
            *this = PageTable(error);
            return;
        }
        for (const auto& record : records_) {
            width_ = std::max(width_, record.size());
        }
        results_.resize(RowCount());
    }

    explicit PageTable(const table::TableError& error) : error_(web::TableErrorText(error)) {}

    // Why the table cannot be calculated, in Russian; empty for a table that can.
    const std::string& Error() const { return error_; }
    bool HeaderRow() const { return columns_.headerRow; }
    std::size_t RowCount() const { return records_.size() - (columns_.headerRow ? 1 : 0); }

    // The name of the field each column holds, or an empty text for a column of another kind.
    val ColumnFields() const {
        std::vector<std::string> names(width_);
        for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
            if (const auto column = columns_.fieldColumn[i]) {
                names[*column] = calc::kFields[i].name;
            }
        }
        return ArrayOf(names);
    }

    // The header row's cells, or none; every record is as wide as the widest, a short one ending in
    // empty cells.
    val Header() const { return columns_.headerRow ? ArrayOf(Widened(records_.front())) : val::null(); }

    // Rows [from, to) calculated, every field that is not a column taking its text from `inputs` (an
    // object of field name → text, the window's); each row's cells with its ΔQ, t, p and message after them.
    val Calculate(std::size_t from, std::size_t to, val inputs) {
        calc::FieldTable fixedTexts;
        for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
            const std::string name(calc::kFields[i].name);
            calc::EnterText(fixedTexts, name, inputs[name].as<std::string>());
        }
        const char separator = calc::LocaleDecimalSeparator();
        val rows = val::array();
        for (std::size_t row = from; row < std::min(to, RowCount()); ++row) {
            results_[row] = table::CalculateRow(columns_, Record(row), fixedTexts, separator);
            rows.call<void>("push", ArrayOf(WithResults(row)));
        }
        return rows;
    }

    // The table with its results as tab-separated text, which pastes into a spreadsheet's cells.
    std::string ClipboardText() const {
        return Written({table::TextEncoding::Utf8, '\t', "\r\n", false});
    }

    // The table with its results as the CSV a spreadsheet in Russian settings opens: UTF-8 with a
    // byte-order mark and ';', the results written with the page's decimal separator.
    std::string CsvFile() const {
        return Written({table::TextEncoding::Utf8WithMark, ';', "\r\n", false});
    }

private:
    const std::vector<std::string>& Record(std::size_t row) const {
        return records_[row + (columns_.headerRow ? 1 : 0)];
    }

    std::vector<std::string> Widened(std::vector<std::string> cells) const {
        cells.resize(width_);
        return cells;
    }

    std::vector<std::string> WithResults(std::size_t row) const {
        std::vector<std::string> cells = Widened(Record(row));
        const table::RowResults& results = results_[row];
        cells.insert(cells.end(), {results.deltaQ, results.temperature, results.pressure, results.message});
        return cells;
    }

    std::string Written(const table::CsvFormat& format) const {
        const table::CsvWriter writer(format);
        std::string text = writer.Start();
        if (columns_.headerRow) {
            std::vector<std::string> header = Widened(records_.front());
            header.insert(header.end(), table::kResultHeaders.begin(), table::kResultHeaders.end());
            text += writer.Record(header);
        }
        for (std::size_t row = 0; row < RowCount(); ++row) {
            text += writer.Record(WithResults(row));
        }
        return text;
    }

    Records records_;
    table::Columns columns_;
    std::size_t width_ = 0;
    std::vector<table::RowResults> results_;
    std::string error_;
};

// Rows pasted from a spreadsheet: an array of rows, each an array of its cells' texts.
PageTable PastedTable(val rows) {
    Records records;
    records.reserve(rows["length"].as<std::size_t>());
    for (const val& row : emscripten::vecFromJSArray<val>(rows)) {
        records.push_back(emscripten::vecFromJSArray<std::string>(row));
    }
    return PageTable(std::move(records));
}

// A CSV file's bytes as read by deltaq, whatever spreadsheet saved it.
PageTable CsvTable(val bytes) {
    std::string contents(bytes["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(contents.size(), reinterpret_cast<unsigned char*>(contents.data())))
        .call<void>("set", bytes);
    std::istringstream in(std::move(contents));
    Records records;
    try {
        table::CsvReader reader(in);
        while (auto record = reader.NextRecord()) {
            records.push_back(std::move(*record));
        }
    } catch (const table::TableError& error) {
        return PageTable(error);
    }
    return PageTable(std::move(records));
}

}  // namespace

EMSCRIPTEN_BINDINGS(deltaq_table_area) {
    emscripten::class_<PageTable>("PageTable")
        .function("error", &PageTable::Error)
        .function("headerRow", &PageTable::HeaderRow)
        .function("rowCount", &PageTable::RowCount)
        .function("columnFields", &PageTable::ColumnFields)
        .function("header", &PageTable::Header)
        .function("calculate", &PageTable::Calculate)
        .function("clipboardText", &PageTable::ClipboardText)
        .function("csvFile", &PageTable::CsvFile);
    emscripten::function("pastedTable", &PastedTable);
    emscripten::function("csvTable", &CsvTable);
}
