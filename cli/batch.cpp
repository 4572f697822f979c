#include "cli/batch.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <streambuf>
#include <string_view>
#include <utility>

#include "calc/command_run.h"
#include "calc/decimal_separator.h"
#include "calc/field_table.h"
#include "calc/fields.h"
#include "calc/range_scan.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/finish_output.h"
#include "cli/messages.h"
#include "cli/range_report.h"
#include "table/ordered_groups.h"
#include "table/row_calculation.h"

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

Reply TooLongReply(std::size_t lineNumber, std::optional<GridSize> scan) {
    return {"error;line " + std::to_string(lineNumber) + ": longer than " + std::to_string(kMostBatchLineBytes) +
                " bytes" + (scan ? std::string(kScanColumns, kTextSeparator) : ""),
            false};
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
    const table::RowResults results = table::ResultsOf(table, decimalSeparator);
    const std::string scanColumns = scan ? ScanColumnsOf(table, decimalSeparator, *scan) : "";
    if (results.gaveResults) {
        return {"ok;" + results.deltaQ + kTextSeparator + results.temperature + kTextSeparator + results.pressure +
                    scanColumns,
                true};
    }
    if (results.faulted) {
        return {"fault;" + results.message + scanColumns, false};
    }
    return {"error;line " + std::to_string(lineNumber) + ": " + results.message + scanColumns, false};
}

enum class LineRead { Line, TooLong, HoldsNul, End };

// The next line of `in` without its end, which is "\n", "\r\n" or a lone "\r", as files saved on any
// system end their lines. A line longer than kMostBatchLineBytes is read to its end without being
// kept, so that memory stays bounded whatever comes in; a NUL byte, which no text line holds, ends
// the reading at once.
LineRead ReadLine(std::streambuf& in, std::string& line) {
    using Traits = std::streambuf::traits_type;
    line.clear();
    bool tooLong = false;
    for (Traits::int_type c = in.sbumpc();; c = in.sbumpc()) {
        if (Traits::eq_int_type(c, Traits::eof())) {
            return tooLong ? LineRead::TooLong : line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n' || c == '\r') {
            if (c == '\r' && Traits::eq_int_type(in.sgetc(), '\n')) {
                in.sbumpc();
            }
            return tooLong ? LineRead::TooLong : LineRead::Line;
        }
        if (c == '\0') {
            return LineRead::HoldsNul;
        }
        if (line.size() == kMostBatchLineBytes) {
            tooLong = true;
        } else {
            line += Traits::to_char_type(c);
        }
    }
}

// A case to answer: its line number and text, or no text for a line longer than kMostBatchLineBytes.
struct Case {
    std::size_t lineNumber;
    std::optional<std::string> text;
};

Reply ReplyToCase(const Case& c, char decimalSeparator, std::optional<GridSize> scan) {
    return c.text ? ReplyTo(*c.text, c.lineNumber, decimalSeparator, scan) : TooLongReply(c.lineNumber, scan);
}

}  // namespace

int RunBatch(std::istream& in, std::FILE* out, std::FILE* err, std::optional<GridSize> scan, std::size_t jobs) {
    const char decimalSeparator = calc::LocaleDecimalSeparator();
    bool everyCaseGaveResults = true;
    // A reader on a pipe may wait for each answer before it writes the next case; a file takes blocks.
    const bool answerEachLine = !WritesToRegularFile(out);
    std::optional<int> writeError;  // the reason a line could not be written
    // Writes one case's line; false when it could not be written, and a reader that went away ends
    // the batch at once.
    const auto write = [&](Reply& reply) {
        reply.line += '\n';
        errno = 0;
        if (std::fwrite(reply.line.data(), 1, reply.line.size(), out) != reply.line.size() ||
            (answerEachLine && std::fflush(out) != 0)) {
            writeError = errno;
            return false;
        }
        everyCaseGaveResults = everyCaseGaveResults && reply.gaveResults;
        return true;
    };
    using CaseGroups = table::OrderedGroups<Case, Reply>;
    // A case with a scan is a whole grid's work: each goes to a thread alone, so that its line is
    // written once it is answered, without waiting for a group's other grids.
    CaseGroups cases(
        jobs, [decimalSeparator, scan](Case& c) { return ReplyToCase(c, decimalSeparator, scan); }, write,
        scan ? 1 : CaseGroups::kMostGroupItems);
    std::string line;
    for (std::size_t lineNumber = 1;; ++lineNumber) {
        // A reader that waits for each answer before it writes the next case gets it: the cases read
        // go to the threads before the reading may wait for more input.
        if (in.rdbuf()->in_avail() <= 0 && !cases.Send()) {
            break;
        }
        const LineRead read = ReadLine(*in.rdbuf(), line);
        if (read == LineRead::End) {
            break;
        }
        if (read == LineRead::HoldsNul) {
            if (!cases.Finish()) {
                break;
            }
            std::fflush(out);  // the cases answered so far come first, as they happened
            std::fprintf(err, "deltaq: %s\n",
                         Formatted(_("cannot read standard input: line %s holds a NUL byte, as UTF-16 text without a "
                                     "byte-order mark does; save it with the mark, or as UTF-8"),
                                   std::to_string(lineNumber))
                             .c_str());
            return kExitIoError;
        }
        if (read == LineRead::Line && (line.empty() || line.starts_with('#'))) {
            continue;
        }
        const std::size_t bytes = line.size();
        if (!cases.Add({lineNumber, read == LineRead::TooLong ? std::nullopt
                                                              : std::optional<std::string>(std::exchange(line, {}))},
                       bytes)) {
            break;
        }
    }
    cases.Finish();
    if (writeError) {
        ReportFailedOutput(err, *writeError);
        return kExitIoError;
    }
    return everyCaseGaveResults ? kExitResults : kExitInputError;
}

}  // namespace cli
