#include "cli/single_case.h"

#include <cerrno>
#include <optional>

#include "calc/command_run.h"
#include "calc/corner_table.h"
#include "calc/decimal_separator.h"
#include "calc/field_table.h"
#include "calc/fields.h"
#include "calc/range_scan.h"
#include "cli/exit_status.h"
#include "cli/finish_output.h"
#include "cli/messages.h"
#include "cli/output_file.h"
#include "cli/range_report.h"
#include "form/result_row.h"
#include "map/range_map.h"

namespace cli {
namespace {

void PrintWrites(const calc::FieldTable& table, std::FILE* out) {
    for (const calc::FieldTable::Write& write : calc::WritesAsUtf8(table)) {
        std::fprintf(out, "%s=%s\n", write.name.c_str(), write.text.c_str());
    }
}

void PrintResultRow(const calc::FieldTable& table, std::FILE* out) {
    using calc::FieldNamed;
    std::fputs(form::ResultRow(calc::TextOf(table, FieldNamed("DeltaQEdit").name), calc::TextOf(table, FieldNamed("TEdit").name),
                               calc::TextOf(table, FieldNamed("PEdit").name))
                   .c_str(),
               out);
}

// The scan that --scan or --map asks for, or nothing when not asked or when the inputs are invalid
// (the command has reported that already).
std::optional<calc::RangeScan> ScanIfAsked(const Options& options, calc::FieldTable& table, char separator) {
    if (!options.scan && !options.map) {
        return std::nullopt;
    }
    const GridSize size = options.scan.value_or(kDefaultMapGrid);
    try {
        return calc::ScanRange(table, separator, size.temperatures, size.pressures, {}, JobsOf(options));
    } catch (const calc::EInputError&) {
        return std::nullopt;
    }
}

int CommandStatus(calc::Outcome::Kind kind) {
    switch (kind) {
        case calc::Outcome::Kind::Results:
            return kExitResults;
        case calc::Outcome::Kind::InputError:
            return kExitInputError;
        case calc::Outcome::Kind::Fault:
            break;
    }
    return kExitFault;
}

}  // namespace

int RunSingleCase(const Options& options, std::FILE* out, std::FILE* err) {
    // With the picture on standard output, the rows go to standard error, as tar's listing does when
    // its archive goes to standard output.
    const bool mapToOutput = options.map && *options.map == "-";
    std::FILE* const rows = mapToOutput ? err : out;
    const char separator = calc::LocaleDecimalSeparator();
    calc::FieldTable table;
    for (const FieldText& given : options.fields) {
        calc::EnterText(table, given.field, given.text);
    }
    calc::CornerTable corners;
    const calc::Outcome outcome = calc::Calculate(table, separator, options.corners ? &corners : nullptr);
    if (options.trace) {
        PrintWrites(table, rows);
    } else if (outcome.kind == calc::Outcome::Kind::Results) {
        PrintResultRow(table, rows);
    }
    if (options.corners) {
        corners.Print(rows);
    }
    const std::optional<calc::RangeScan> scan = ScanIfAsked(options, table, separator);
    if (scan && options.scan) {
        std::fputs(ScanReport(*scan).c_str(), rows);
    }
    // On a shared terminal the writes come before the message, as they happened; a write that fails
    // here is reported with its reason, which a later flush would no longer know.
    int outputError = 0;
    if (outcome.kind != calc::Outcome::Kind::Results) {
        outputError = std::fflush(rows) == 0 ? 0 : errno;
        std::fprintf(err, "%s\n", outcome.message.c_str());
    }
    if (outputError != 0) {
        ReportFailedOutput(err, outputError);
        return kExitIoError;
    }
    if (options.map && !scan) {
        std::fprintf(err, "deltaq: %s\n",
                     Formatted(_("no map written to '%s': the inputs give no range to draw"), *options.map).c_str());
    } else if (mapToOutput) {
        // A failed write is reported with the output's.
        std::fputs(map::DrawRangeMap(*scan, table, map::kWideMapLayout).c_str(), out);
    } else if (options.map) {
        if (const auto problem = WriteFile(*options.map, map::DrawRangeMap(*scan, table, map::kWideMapLayout))) {
            std::fflush(out);
            std::fprintf(err, "deltaq: %s\n",
                         Formatted(_("cannot write the map to '%s': %s"), *options.map, *problem).c_str());
            return kExitCannotWrite;
        }
    }
    return CommandStatus(outcome.kind);
}

}  // namespace cli
