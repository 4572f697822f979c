#include "cli/table_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "calc/command_run.h"
#include "calc/decimal_separator.h"
#include "calc/errors.h"
#include "calc/field_table.h"
#include "calc/parse_number.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/finish_output.h"
#include "cli/input_reader.h"
#include "cli/messages.h"
#include "cli/output_file.h"
#include "cli/workbook_files.h"
#include "map/table_chart.h"
#include "table/csv_reader.h"
#include "table/csv_writer.h"
#include "table/header_words.h"
#include "table/table_columns.h"
#include "table/table_error.h"
#include "table/table_run.h"
#include "table/workbook_archive.h"
#include "table/workbook_writer.h"

namespace cli {
namespace {

// A write to standard output that failed, with the system's reason.
struct OutputFailed {
    int reason;
};

// Why the table cannot be read, in the user's language; `table` names it as a message's subject.
std::string TableErrorText(const table::TableError& error, const std::string& table) {
    using Kind = table::TableError::Kind;
    const std::string line = std::to_string(error.line);
    switch (error.kind) {
        case Kind::Empty:
            return Formatted(_("%s: there is nothing in it"), table);
        case Kind::NotText:
            if (!error.detail.empty()) {
                // TRANSLATORS: the second %s names a kind of file: PNG, ZIP, PDF, …
                return Formatted(_("%s: not a CSV table, it starts as a %s file does"), table, error.detail);
            }
            return Formatted(_("%s: not a CSV table, line %s holds a NUL byte, as binary files and UTF-16 text "
                               "without a byte-order mark do"),
                             table, line);
        case Kind::HeaderWithoutRows:
            return Formatted(_("%s: a header row and no rows of cases under it"), table);
        case Kind::RecordTooLong:
            return Formatted(_("%s: the record at line %s is longer than %s bytes"), table, line,
                             std::to_string(table::kMostRecordBytes));
        case Kind::TooManyColumns:
            return Formatted(_("%s: the record at line %s has more than %s cells"), table, line,
                             std::to_string(table::kMostColumns));
        case Kind::QuoteNeverClosed:
            return Formatted(_("%s: the quote opened at line %s is never closed"), table, line);
        case Kind::DuplicateColumn: {
            const calc::FieldDefault* field = table::FieldOfHeader(error.detail);
            return Formatted(_("%s: the header names the field %s twice, the second time as '%s'"), table,
                             std::string(field != nullptr ? field->name : ""), error.detail);
        }
        case Kind::ResultColumn:
            return Formatted(_("%s: the header cell '%s' names a result, which the table gains and does not take"),
                             table, error.detail);
        case Kind::NotWorkbook:
            return error.detail.empty()
                       ? Formatted(_("%s: not a workbook, nor a zip archive as XLSX and ODS files are"), table)
                       : Formatted(_("%s: a zip archive that holds no spreadsheet"), table);
        case Kind::DamagedWorkbook:
            return error.detail.empty() ? Formatted(_("%s: the workbook is cut short or damaged"), table)
                                        : Formatted(_("%s: the workbook cannot be read: %s"), table, error.detail);
        case Kind::WorkbookTooLarge:
            return error.detail.empty()
                       ? Formatted(_("%s: the workbook would inflate to more than %s MB"), table,
                                   std::to_string(table::kMostWorkbookBytes >> 20))
                       : Formatted(_("%s: its part %s would inflate to more than %s MB"), table, error.detail,
                                   std::to_string(table::kMostWorkbookPartBytes >> 20));
        case Kind::NoSheet:
            return Formatted(_("%s: the workbook has no sheet"), table);
        case Kind::MissingSheet:
            return Formatted(_("%s: no sheet of that name; the workbook has %s"), table, error.detail);
        case Kind::WorkbookNotWritten:
            return Formatted(_("%s: the workbook cannot be written: %s"), table, error.detail);
    }
    return {};
}

// The CSV a workbook's table comes out as, to a file or to standard output: the one the page saves,
// which a spreadsheet in Russian settings opens as it is.
const table::CsvFormat kCsvOfWorkbook{table::TextEncoding::Utf8WithMark, ';', "\r\n", false};

// A write to the output file that failed; the file says why when it is finished.
struct OutputFileFailed {};

// Where the CSV goes as the rows come: standard output, or the output file that takes its place
// whole at the end.
class CsvOutput {
public:
    CsvOutput(std::FILE* out, OutputFile* file) : out_(out), file_(file) {}

    void Write(const std::string& bytes) {
        if (file_ != nullptr) {
            if (!file_->Write(bytes)) {
                throw OutputFileFailed{};
            }
            return;
        }
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) {
            throw OutputFailed{errno};
        }
    }

private:
    std::FILE* out_;
    OutputFile* file_;
};

// A result text as the number it shows, for a workbook's cell; none for "INF", "NAN" and empty ones.
std::optional<double> NumberOf(std::string text, char separator) {
    std::ranges::replace(text, separator, '.');
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// What the workbook writer threw while the table ran, told apart from what its reading threw.
struct WorkbookNotWritten {
    table::TableError error;
};

// The table with its results written as a workbook's rows as they come: the inputs as the texts
// they were, ΔQ a number in four decimals as the window shows it, t and p numbers as they are, the
// message a text.
class WorkbookRows {
public:
    WorkbookRows(char separator, const WorkbookFiles& workbooks) : separator_(separator), workbooks_(workbooks) {}

    void Add(const std::vector<std::string>& cells, const table::RowResults* results) {
        const std::size_t recordCells = cells.size() - table::kResultHeaders.size();
        row_.resize(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            table::WorkbookCell& cell = row_[i];
            const bool result = results != nullptr && i >= recordCells && i < recordCells + 3;
            cell.text = cells[i];
            cell.number = result ? NumberOf(cells[i], separator_) : std::nullopt;
            cell.numberFormat = result && i == recordCells ? "0.0000" : "";
        }
        try {
            Writer().AddRow(row_);
        } catch (const table::TableError& error) {
            throw WorkbookNotWritten{error};
        }
    }

    std::string Finish() { return Writer().Finish(); }

private:
    // Started with the first row, so that a table that cannot be read is told first.
    table::WorkbookWriter& Writer() {
        if (!writer_) {
            writer_ = workbooks_.startWriting();
        }
        return *writer_;
    }

    char separator_;
    const WorkbookFiles& workbooks_;
    std::unique_ptr<table::WorkbookWriter> writer_;
    std::vector<table::WorkbookCell> row_;  // kept, so that its texts keep their room from row to row
};

// Whether the output file is to be a workbook: its name ends in ".xlsx", in any case.
bool NamesWorkbook(const std::string& file) {
    constexpr std::string_view kExtension = ".xlsx";
    return file.size() > kExtension.size() &&
           std::ranges::equal(std::string_view(file).substr(file.size() - kExtension.size()), kExtension,
                              [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// The bytes still to come from `in`, which are a workbook's, as far as a workbook may be large.
std::string WorkbookBytes(std::istream& in) {
    std::string bytes;
    std::array<char, 1 << 16> chunk{};
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > table::kMostWorkbookBytes) {
            throw table::TableError{table::TableError::Kind::WorkbookTooLarge, {}};
        }
    }
    return bytes;
}

// A sheet's rows as the records of a table; an empty row is no record, as a blank line of a CSV is not.
table::RecordSource RecordsOf(std::vector<std::vector<std::string>>& rows) {
    return [&rows, next = std::size_t{0}]() mutable -> std::optional<std::vector<std::string>> {
        while (next < rows.size()) {
            std::vector<std::string>& row = rows[next++];
            if (std::ranges::any_of(row, [](const std::string& cell) { return !cell.empty(); })) {
                return std::move(row);
            }
        }
        return std::nullopt;
    };
}

// The rows of the chart as the table's rows come: each row's label from the table's label column, its
// ΔQ, % read back from the result text, which is how the chart writes it.
class ChartRows {
public:
    explicit ChartRows(char separator) : separator_(separator) {}

    void Add(const std::vector<std::string>& cells, const table::RowResults* results) {
        const std::size_t recordCells = cells.size() - table::kResultHeaders.size();
        if (!columns_) {
            columns_ = table::ReadColumns(std::vector<std::string>(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(recordCells)));
        }
        const std::optional<std::size_t> at = columns_->labelColumn;
        std::string label = at && *at < recordCells ? cells[*at] : std::string();
        if (results == nullptr) {
            header_ = std::move(label);
            return;
        }
        rows_.push_back({std::move(label), Value(*results), results->deltaQ});
    }

    std::string Svg() const { return map::TableChartSvg(rows_, header_, separator_); }

private:
    std::optional<extended::Extended> Value(const table::RowResults& results) const {
        if (!results.gaveResults) {
            return std::nullopt;
        }
        try {
            return calc::ParseNumber(results.deltaQ, separator_);
        } catch (const calc::EConvertError&) {
            return std::nullopt;  // "INF" or "NAN": nowhere on the chart
        }
    }

    char separator_;
    std::optional<table::Columns> columns_;
    std::string header_;
    std::vector<map::ChartRow> rows_;
};

// How a zip archive starts, as XLSX and ODS workbooks are.
constexpr std::string_view kZipStart = "PK\x03\x04";

struct ClosedFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

int RunTableCommand(const Options& options, std::FILE* out, std::FILE* err) {
    const bool fromStandardInput = *options.table == "-";
    const std::string tableName =
        fromStandardInput ? std::string(_("table on standard input")) : Formatted(_("table '%s'"), *options.table);
    const auto fail = [&](const std::string& message, int status) {
        std::fflush(out);  // the rows written so far come first, as they happened
        std::fprintf(err, "deltaq: %s\n", message.c_str());
        return status;
    };
    const WorkbookFiles* const workbooks = Workbooks();
    const bool workbookOutput = options.output && NamesWorkbook(*options.output);
    if (workbookOutput && workbooks == nullptr) {
        return fail(Formatted(_("cannot write the table to '%s': this deltaq reads and writes CSV tables only"),
                              *options.output),
                    kExitCannotWrite);
    }
    std::unique_ptr<std::FILE, ClosedFile> file(fromStandardInput ? nullptr : OpenForReading(*options.table));
    if (!fromStandardInput && file == nullptr) {
        return fail(Formatted(_("%s: cannot be read: %s"), tableName, std::strerror(errno)), kExitIoError);
    }
    const int descriptor = fromStandardInput ? 0 : fileno(file.get());
    // Where a regular file starts, to be read once more for its encoding before its rows.
    const std::optional<long long> start = RegularFilePosition(descriptor);
    InputReader bytes(descriptor, InputReader::Marks::Keep);
    std::istream in(&bytes);
    const bool workbookInput = bytes.Ahead(kZipStart.size()) == kZipStart;
    if (workbookInput && workbooks == nullptr) {
        return fail(Formatted(_("%s: a workbook, and this deltaq reads and writes CSV tables only"), tableName),
                    kExitIoError);
    }
    if (options.sheet && !workbookInput && bytes.Error() == 0) {
        return fail(Formatted(_("%s: a CSV table, which has no sheets to pick with --sheet"), tableName),
                    kExitIoError);
    }

    calc::FieldTable fixedTexts;
    for (const FieldText& given : options.fields) {
        calc::EnterText(fixedTexts, given.field, given.text);
    }
    const char separator = calc::LocaleDecimalSeparator();
    std::optional<table::CsvReader> reader;
    std::vector<std::vector<std::string>> sheetRows;
    std::optional<OutputFile> outputFile;
    if (options.output && !workbookOutput) {
        outputFile.emplace(*options.output);
    }
    CsvOutput output(out, outputFile ? &*outputFile : nullptr);
    std::optional<table::CsvWriter> writer;
    std::optional<WorkbookRows> workbookRows;
    if (workbookOutput) {
        workbookRows.emplace(separator, *workbooks);
    }
    std::optional<ChartRows> chart;
    if (options.chart) {
        chart.emplace(separator);
    }
    bool everyRowGaveResults = false;
    try {
        table::RecordSource next;
        if (workbookInput) {
            sheetRows = workbooks->read(WorkbookBytes(in), options.sheet, separator);
            next = RecordsOf(sheetRows);
        } else {
            next = [&reader, &in, descriptor, start] {
                if (!reader) {
                    reader.emplace([&in](char* into, std::size_t most) {
                        in.read(into, static_cast<std::streamsize>(most));
                        return static_cast<std::size_t>(in.gcount());
                    });
                    if (start) {
                        reader->TakeEncodingFrom([descriptor, at = *start](char* into, std::size_t most) mutable {
                            const std::size_t count = ReadAt(descriptor, at, into, most);
                            at += static_cast<long long>(count);
                            return count;
                        });
                    }
                }
                return reader->NextRecord();
            };
        }
        everyRowGaveResults = table::RunTable(
            next, fixedTexts, separator, [&](const std::vector<std::string>& cells, const table::RowResults* results) {
                if (workbookRows) {
                    workbookRows->Add(cells, results);
                } else {
                    if (!writer) {
                        writer.emplace(reader ? reader->Format() : kCsvOfWorkbook);
                        output.Write(writer->Start());
                    }
                    output.Write(writer->Record(cells));
                }
                if (chart) {
                    chart->Add(cells, results);
                }
            },
            JobsOf(options));
    } catch (const table::TableError& error) {
        if (bytes.Error() != 0) {
            return fail(Formatted(_("%s: cannot be read: %s"), tableName, std::strerror(bytes.Error())), kExitIoError);
        }
        return fail(TableErrorText(error, tableName), kExitIoError);
    } catch (const OutputFailed& failed) {
        ReportFailedOutput(err, failed.reason);
        return kExitIoError;
    } catch (const OutputFileFailed&) {
        return fail(Formatted(_("cannot write the table to '%s': %s"), *options.output, *outputFile->Finish()),
                    kExitCannotWrite);
    } catch (const WorkbookNotWritten& failed) {
        return fail(TableErrorText(failed.error, Formatted(_("table '%s'"), *options.output)), kExitCannotWrite);
    }
    if (bytes.Error() != 0) {
        return fail(Formatted(_("%s: cannot be read: %s"), tableName, std::strerror(bytes.Error())), kExitIoError);
    }
    if (options.output) {
        std::optional<std::string> problem;
        if (workbookRows) {
            std::string contents;
            try {
                contents = workbookRows->Finish();
            } catch (const table::TableError& error) {
                return fail(TableErrorText(error, Formatted(_("table '%s'"), *options.output)), kExitCannotWrite);
            }
            problem = WriteFile(*options.output, contents);
        } else {
            problem = outputFile->Finish();
        }
        if (problem) {
            return fail(Formatted(_("cannot write the table to '%s': %s"), *options.output, *problem),
                        kExitCannotWrite);
        }
    }
    if (chart) {
        if (const auto problem = WriteFile(*options.chart, chart->Svg())) {
            return fail(Formatted(_("cannot write the chart to '%s': %s"), *options.chart, *problem), kExitCannotWrite);
        }
    }
    return everyRowGaveResults ? kExitResults : kExitInputError;
}

}  // namespace cli
