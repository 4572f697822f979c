#include "cli/batch.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "calc/command_run.h"
#include "calc/decimal_separator.h"
#include "calc/field_table.h"
#include "calc/fields.h"
#include "calc/range_scan.h"
#include "cli/exit_status.h"
#include "cli/finish_output.h"
#include "cli/range_report.h"

namespace cli {
namespace {

constexpr char kTextSeparator = ';';
constexpr std::size_t kScanColumns = 5;

struct Reply {
    std::string line;  // without its newline
    bool gaveResults;
};

// The columns of a scan of the case, or as many empty ones when its inputs give none.
std::string ScanColumnsOf(calc::FieldTable& table, char decimalSeparator, GridSize size) {
    try {
        return ScanColumns(calc::ScanRange(table, decimalSeparator, size.temperatures, size.pressures), kTextSeparator);
    } catch (const calc::EInputError&) {
        return std::string(kScanColumns, kTextSeparator);
    }
}

Reply ReplyTo(std::string_view line, std::size_t lineNumber, char decimalSeparator, std::optional<GridSize> scan) {
    const std::string noScan = scan ? std::string(kScanColumns, kTextSeparator) : "";
    const auto count = static_cast<std::size_t>(std::ranges::count(line, kTextSeparator)) + 1;
    if (count != calc::kInputFieldCount) {
        return {"error;line " + std::to_string(lineNumber) + ": expected " + std::to_string(calc::kInputFieldCount) +
                    " fields, found " + std::to_string(count) + noScan,
                false};
    }
    calc::FieldTable table;
    std::size_t start = 0;
    for (std::size_t i = 0; i < calc::kInputFieldCount; ++i) {
        const std::size_t end = std::min(line.find(kTextSeparator, start), line.size());
        calc::EnterText(table, calc::kFields[i].name, line.substr(start, end - start));
        start = end + 1;
    }
    const calc::Outcome outcome = calc::Calculate(table, decimalSeparator);
    const std::string scanColumns = scan ? ScanColumnsOf(table, decimalSeparator, *scan) : "";
    if (outcome.kind == calc::Outcome::Kind::Results) {
        using calc::FieldNamed;
        return {"ok;" + calc::TextOf(table, FieldNamed("DeltaQEdit").name) + kTextSeparator +
                    calc::TextOf(table, FieldNamed("TEdit").name) + kTextSeparator +
                    calc::TextOf(table, FieldNamed("PEdit").name) + scanColumns,
                true};
    }
    if (outcome.kind == calc::Outcome::Kind::Fault) {
        return {"fault;" + outcome.message + scanColumns, false};
    }
    return {"error;line " + std::to_string(lineNumber) + ": " + outcome.message + scanColumns, false};
}

}  // namespace

int RunBatch(std::istream& in, std::FILE* out, std::FILE* err, std::optional<GridSize> scan) {
    const char decimalSeparator = calc::LocaleDecimalSeparator();
    bool everyCaseGaveResults = true;
    std::string line;
    for (std::size_t lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        Reply reply = ReplyTo(line, lineNumber, decimalSeparator, scan);
        reply.line += '\n';
        // A reader that went away ends the batch at once.
        errno = 0;
        if (std::fwrite(reply.line.data(), 1, reply.line.size(), out) != reply.line.size()) {
            ReportFailedOutput(err, errno);
            return kExitIoError;
        }
        everyCaseGaveResults = everyCaseGaveResults && reply.gaveResults;
    }
    return everyCaseGaveResults ? kExitResults : kExitInputError;
}

}  // namespace cli
