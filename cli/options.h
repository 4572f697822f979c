#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/fields.h"
#include "map/range_map.h"

// The command line of deltaq.
namespace cli {

enum class Action { Calculate, Batch, Table, ShowHelp, ShowVersion };

// One FIELD=TEXT argument: the field as the window spells its name, the text exactly as given (UTF-8).
struct FieldText {
    std::string_view field;
    std::string text;
    bool operator==(const FieldText&) const = default;
};

// The points of a scan: temperatures × gauge pressures, both ends of each range included.
struct GridSize {
    std::size_t temperatures;
    std::size_t pressures;
    bool operator==(const GridSize&) const = default;
};

// The input fields of calc::kFields, those a FIELD=TEXT argument can set.
inline constexpr std::span<const calc::FieldDefault, calc::kInputFieldCount> kInputFields =
    std::span(calc::kFields).first<calc::kInputFieldCount>();

// The grid of a --map given without --scan.
inline constexpr GridSize kDefaultMapGrid{map::kDefaultMapPoints, map::kDefaultMapPoints};

struct Options {
    Action action = Action::Calculate;
    std::optional<char> separator;  // from --sep; without it the regional settings decide
    bool trace = false;
    bool corners = false;
    std::optional<GridSize> scan;   // from --scan N or --scan NxM
    std::optional<std::string> map;  // from --map FILE: where the picture of ΔQ over the range goes
    std::optional<std::string> table;   // from --table FILE: the table of cases, "-" for standard input
    std::optional<std::string> sheet;   // from --sheet NAME: the workbook's sheet that holds the table
    std::optional<std::string> output;  // from --output FILE: where the table with its results goes
    std::optional<std::string> chart;   // from --chart FILE: where the chart of the table's ΔQ goes
    std::optional<std::size_t> jobs;  // from --jobs N; without it JobsOf decides
    std::vector<FieldText> fields;  // in the order given, so a later text for a field wins
    bool operator==(const Options&) const = default;
};

// Why the command line cannot run, as the text after "deltaq: ".
struct UsageError {
    std::string reason;
    bool operator==(const UsageError&) const = default;
};

// Reads the arguments after the program's name, GNU style: options and FIELD=TEXT in any order,
// "--" ending the options, "--sep C" or "--sep=C". --help and --version act where they stand, so
// an error before them wins.
std::variant<Options, UsageError> ParseArguments(std::span<const char* const> arguments);

// The threads a scan, a batch or a table runs on: --jobs N, else every core the process may use.
std::size_t JobsOf(const Options& options);

// The help: every option, the field names, the batch line format, the output forms, the exit statuses.
std::string UsageText();

// What an input field holds, in the user's language, as the help and the manual pages list it:
// "atmospheric pressure, kPa" for PaEdit.
const char* FieldMeaningText(const calc::FieldDefault& field);

// "deltaq <version>" and a newline.
std::string VersionText();

}  // namespace cli
