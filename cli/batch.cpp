#include "cli/batch.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <string>
#include <streambuf>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "calc/command_run.h"
#include "calc/decimal_separator.h"
#include "calc/field_table.h"
#include "calc/fields.h"
#include "calc/range_scan.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/finish_output.h"
#include "cli/messages.h"
#include "cli/ordered_answers.h"
#include "cli/range_report.h"
#include "table/row_calculation.h"

namespace cli {
namespace {

constexpr char kTextSeparator = ';';
constexpr std::size_t kScanColumns = 5;
// Cases that are read together, as far as the input at hand goes, are handed to a thread together,
// up to this many cases or bytes: enough that handing them over costs little beside answering them.
constexpr std::size_t kMostGroupCases = 64;
constexpr std::size_t kMostGroupBytes = std::size_t{1} << 16;
// Groups read ahead of the line being written, per thread: enough to keep every thread busy while
// the writing waits for a slow case, few enough that memory stays small.
constexpr std::size_t kGroupsInFlightPerJob = 4;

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

// The lines of a group of cases, and what the case after the last of them threw.
struct GroupReply {
    std::vector<Reply> replies;
    std::exception_ptr thrown;
};

Reply ReplyToCase(const Case& c, char decimalSeparator, std::optional<GridSize> scan) {
    return c.text ? ReplyTo(*c.text, c.lineNumber, decimalSeparator, scan) : TooLongReply(c.lineNumber, scan);
}

// Answers the cases in order up to the first that throws, as one thread answering them would stop there.
GroupReply ReplyToGroup(const std::vector<Case>& cases, char decimalSeparator, std::optional<GridSize> scan) {
    GroupReply group;
    try {
        for (const Case& c : cases) {
            group.replies.push_back(ReplyToCase(c, decimalSeparator, scan));
        }
    } catch (...) {
        group.thrown = std::current_exception();
    }
    return group;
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
    std::exception_ptr thrown;  // what the case after the last line written threw
    // Writes a group's lines up to the first that cannot be written or the case that threw.
    const auto writeGroup = [&](GroupReply& group) {
        if (!std::ranges::all_of(group.replies, write)) {
            return false;
        }
        thrown = group.thrown;
        return thrown == nullptr;
    };
    std::optional<OrderedAnswers<GroupReply>> workers;
    if (jobs > 1) {
        try {
            workers.emplace(jobs, jobs * kGroupsInFlightPerJob, writeGroup);
        } catch (const std::system_error&) {
            // No thread to spare: the cases are answered on this one.
        }
    }
    std::vector<Case> group;
    std::size_t groupBytes = 0;
    // Hands the cases read so far to the threads; false once the writing has stopped.
    const auto askGroup = [&] {
        groupBytes = 0;
        return group.empty() || workers->Ask([cases = std::exchange(group, {}), decimalSeparator, scan] {
            return ReplyToGroup(cases, decimalSeparator, scan);
        });
    };
    // Every case read so far answered and written; false when a line could not be written or a case threw.
    const auto allWritten = [&] { return !workers || (askGroup() && workers->Finish() && thrown == nullptr); };
    std::string line;
    for (std::size_t lineNumber = 1;; ++lineNumber) {
        // A reader that waits for each answer before it writes the next case gets it: the cases read
        // go to the threads before the reading may wait for more input.
        if (workers && (in.rdbuf()->in_avail() <= 0 || group.size() == kMostGroupCases ||
                        groupBytes >= kMostGroupBytes) && !askGroup()) {
            break;
        }
        const LineRead read = ReadLine(*in.rdbuf(), line);
        if (read == LineRead::End) {
            break;
        }
        if (read == LineRead::HoldsNul) {
            if (!allWritten()) {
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
        if (!workers) {
            Reply reply = read == LineRead::TooLong ? TooLongReply(lineNumber, scan)
                                                    : ReplyTo(line, lineNumber, decimalSeparator, scan);
            if (!write(reply)) {
                break;
            }
            continue;
        }
        groupBytes += line.size();
        group.push_back({lineNumber, read == LineRead::TooLong ? std::nullopt
                                                               : std::optional<std::string>(std::exchange(line, {}))});
    }
    if (!allWritten() && thrown) {
        std::rethrow_exception(thrown);
    }
    if (writeError) {
        ReportFailedOutput(err, *writeError);
        return kExitIoError;
    }
    return everyCaseGaveResults ? kExitResults : kExitInputError;
}

}  // namespace cli
