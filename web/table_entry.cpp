// What the page's table area calls: a table pasted or dropped into the page, its rows calculated a
// slice at a time so that the page stays responsive between slices, and the table with its results
// as the text to copy and the CSV to save, and its chart. Rows cross to the page as one text per slice, lines of
// tab-separated cells with backslashes, tabs and line breaks escaped, since a string per cell costs
// more than the calculation.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/command_run.h"
#include "calc/errors.h"
#include "calc/field_table.h"
#include "calc/fields.h"
#include "calc/parse_number.h"
#include "extended/extended.h"
#include "map/table_chart.h"
#include "table/csv_reader.h"
#include "table/csv_writer.h"
#include "table/row_calculation.h"
#include "table/table_columns.h"
#include "table/table_error.h"
#include "web/browser_separator.h"
#include "web/clipboard_rows.h"
#include "web/table_error_text.h"

namespace {

using emscripten::val;
using Records = std::vector<std::vector<std::string>>;

// Cells as one line for the page, ended by a line feed: tab-separated, a backslash doubled, and a
// tab, line feed and carriage return inside a cell written as \t, \n and \r.
void AppendLine(std::string& lines, const std::vector<std::string>& cells) {
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0) {
            lines += '\t';
        }
        for (const char c : cells[k]) {
            switch (c) {
                case '\\':
                    lines += "\\\\";
                    break;
                case '\t':
                    lines += "\\t";
                    break;
                case '\n':
                    lines += "\\n";
                    break;
                case '\r':
                    lines += "\\r";
                    break;
                default:
                    lines += c;
            }
        }
    }
    lines += '\n';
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

    // The name of the field each column holds, or an empty text for a column of another kind, as a line.
    std::string ColumnFields() const {
        std::vector<std::string> names(width_);
        for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
            if (const auto column = columns_.fieldColumn[i]) {
                names[*column] = calc::kFields[i].name;
            }
        }
        std::string line;
        AppendLine(line, names);
        return line;
    }

    // The header row's cells as a line, or an empty text without one; every record is as wide as
    // the widest, a short one ending in empty cells.
    std::string Header() const {
        std::string line;
        if (columns_.headerRow) {
            AppendLine(line, Widened(records_.front()));
        }
        return line;
    }

    // Rows [from, to) calculated, every field that is not a column taking its text from `inputs` (an
    // object of field name → text, the window's): a line per row of its cells, then its ΔQ, t, p and message.
    std::string Calculate(std::size_t from, std::size_t to, val inputs) {
        calc::FieldTable fixedTexts;
        for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
            const std::string name(calc::kFields[i].name);
            calc::EnterText(fixedTexts, name, inputs[name].as<std::string>());
        }
        const char separator = web::BrowserDecimalSeparator();
        std::string lines;
        for (std::size_t row = from; row < std::min(to, RowCount()); ++row) {
            results_[row] = table::CalculateRow(columns_, Record(row), fixedTexts, separator);
            AppendLine(lines, WithResults(row));
        }
        return lines;
    }

    // The table with its results as tab-separated text, which pastes into a spreadsheet's cells.
    std::string ClipboardText() const {
        return Written({table::TextEncoding::Utf8, '\t', "\r\n", false});
    }

    // The table with its results as the CSV a spreadsheet in Russian settings opens: UTF-8 with a
    // byte-order mark and ';', the results written with the page's decimal separator. Its bytes, as
    // a text would lose the mark to the browser's decoder.
    val CsvFile() const {
        const std::string bytes = Written({table::TextEncoding::Utf8WithMark, ';', "\r\n", false});
        return val::global("Uint8Array")
            .new_(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
    }

    // The chart of ΔQ over the rows, each labelled by the table's label column; a row without
    // results, or with a ΔQ that is no number ("INF"), is a gap.
    std::string Chart() const {
        const char separator = web::BrowserDecimalSeparator();
        const std::optional<std::size_t> labels = columns_.labelColumn;
        const auto labelOf = [&](const std::vector<std::string>& record) {
            return labels && *labels < record.size() ? record[*labels] : std::string();
        };
        std::vector<map::ChartRow> rows;
        rows.reserve(RowCount());
        for (std::size_t row = 0; row < RowCount(); ++row) {
            const table::RowResults& results = results_[row];
            std::optional<extended::Extended> deltaQ;
            if (results.gaveResults) {
                try {
                    deltaQ = calc::ParseNumber(results.deltaQ, separator);
                } catch (const calc::EConvertError&) {  // "INF" or "NAN": a gap like a row without results
                }
            }
            rows.push_back({labelOf(Record(row)), deltaQ, results.deltaQ});
        }
        return map::TableChartSvg(rows, columns_.headerRow ? labelOf(records_.front()) : std::string(), separator);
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

// Rows pasted from a spreadsheet, the clipboard's text.
PageTable PastedTable(const std::string& text) {
    return PageTable(web::ClipboardRows(text));
}

// A CSV file's bytes as read by deltaq, whatever spreadsheet saved it.
PageTable CsvTable(val bytes) {
    std::string contents(bytes["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(contents.size(), reinterpret_cast<unsigned char*>(contents.data())))
        .call<void>("set", bytes);
    Records records;
    try {
        table::CsvReader reader(table::ReadingFrom(contents));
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
        .function("csvFile", &PageTable::CsvFile)
        .function("chart", &PageTable::Chart);
    emscripten::function("pastedTable", &PastedTable);
    emscripten::function("csvTable", &CsvTable);
}
