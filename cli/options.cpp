/*
 * Turns the command line into one Options value or one UsageError, and writes the help.
 * ParseArguments walks the arguments once from left to right, hands values to small parsers that
 * return a result or an error, and stops at the first error. Which options go together is judged
 * after the walk, so it does not depend on their order. Nothing is printed here: errors travel
 * back as finished sentences in the user's language. The help takes its limits, field names and
 * default texts from the constants that calc and the parsers use, so a change there shows up in
 * it.
 */
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <span>

#include "calc/cp1251.h"
#include "calc/decimal_separator.h"
#include "calc/fields.h"
#include "calc/parallel_for.h"
#include "calc/range_scan.h"
#include "calc/usable_cores.h"
#include "cli/exit_status.h"
#include "cli/messages.h"
#include "cli/platform_texts.h"

namespace cli {
namespace {

// What each input field holds, by the field's name: the help lists the fields in calc::kFields's order.
struct FieldMeaning {
    // Spelled exactly as in calc's table, because MeaningOf compares with regard to case.
    std::string_view field;
    // The English text, which N_ marks but does not translate; FieldMeaningText looks it up when
    // the help is written.
    const char* meaning;
};
// The order here is free, since lookup goes by name. A surplus entry does not compile, and a
// missing one leaves an empty entry, so the assertion below fails for the field without a meaning.
constexpr std::array<FieldMeaning, calc::kInputFieldCount> kFieldMeanings = {{
    {"T1Edit", N_("temperature, one end of the range, °C")},
    {"T2Edit", N_("temperature, other end of the range, °C")},
    {"P1Edit", N_("gauge pressure, one end of the range, kPa")},
    {"P2Edit", N_("gauge pressure, other end of the range, kPa")},
    {"PaEdit", N_("atmospheric pressure, kPa")},
    {"N2Edit", N_("N2 content, programmed composition")},
    {"CO2Edit", N_("CO2 content, programmed composition")},
    {"RoEdit", N_("density, programmed composition, kg/m³")},
    {"NewN2Edit", N_("N2 content, changed composition")},
    {"NewCO2Edit", N_("CO2 content, changed composition")},
    {"NewRoEdit", N_("density, changed composition, kg/m³")},
}};

// Being constexpr lets the assertion below run it during the build. It gives null for a name that
// is not in the table, such as that of a result field.
constexpr const char* MeaningOf(std::string_view field) {
    const auto* const found = std::ranges::find(kFieldMeanings, field, &FieldMeaning::field);
    return found == kFieldMeanings.end() ? nullptr : found->meaning;
}
// As many meanings as input fields, and each input field has one: exactly one each.
static_assert(std::ranges::all_of(kInputFields, [](const auto& field) { return MeaningOf(field.name) != nullptr; }));

// calc's rule for the separator, marked here for the catalogue, which calc does not have.
constexpr const char* kSeparatorRule =
    N_("one printable ASCII character other than a digit, the space, '+', '-', 'E', 'e', ';' and '\"'");
// Compares the characters, so a rule reworded in calc stops the build until the copy here, and
// with it the catalogue's key, says the same.
static_assert(std::string_view(kSeparatorRule) == calc::kDecimalSeparatorRule);

// Splits at the first '=', so the text may hold more of them: "N2Edit=a=b" gives the text "a=b",
// and "N2Edit=" gives an empty one. The text is not checked as a number here; it goes on as typed,
// spaces included.
std::variant<FieldText, UsageError> ParseFieldText(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        return UsageError{Formatted(_("argument '%s' is not FIELD=TEXT"), argument)};
    }
    const std::string_view name = argument.substr(0, equals);
    const calc::FieldDefault* field = calc::FindField(name);
    if (field != nullptr && calc::IsInputField(*field)) {
        // The name stored is the one in calc's table, not the user's spelling of it.
        return FieldText{field->name, std::string(argument.substr(equals + 1))};
    }
    // The field exists but is no input, which deserves another message than a misspelled name.
    if (field != nullptr) {
        return UsageError{Formatted(_("'%s' is a result field; only input fields can be given"), name)};
    }
    return UsageError{Formatted(_("unknown field '%s'"), name)};
}

// `text` with each control character as \xNN, so that a message about it stays on one line.
std::string Visible(std::string_view text) {
    std::string visible;
    for (const char c : text) {
        // Where char is signed, the bytes of a non-ASCII character are negative and would count as
        // below 0x20. The cast keeps such characters readable in the message.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            // A tab, 0x09, becomes \x09: the high four bits choose '0' and the low four choose
            // '9'.
            visible += {'\\', 'x', kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
        } else {
            visible += c;
        }
    }
    return visible;
}

// Why `value` cannot be the decimal separator, or nothing when it can.
std::optional<std::string> SeparatorProblem(std::string_view value) {
    // The size is tested first, so value[0] is never read from an empty value. It counts bytes,
    // which also refuses a character that takes several bytes in UTF-8.
    if (value.size() != 1 || !calc::IsUsableDecimalSeparator(value[0])) {
        return Formatted(_("the separator of --sep must be %s, not '%s'"), _(kSeparatorRule), Visible(value));
    }
    return std::nullopt;
}

// Reads a whole number of grid points, or gives nothing and leaves the message to ParseGridSize.
// from_chars takes no leading space or sign for an unsigned type and reports a number too large
// for it; the test of `end` refuses trailing characters, as in "10a".
std::optional<std::size_t> ScanCount(std::string_view digits) {
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || count < 2 ||
        count > calc::kMostScanPoints) {
        return std::nullopt;
    }
    return count;
}

// "N" for N × N points, or "NxM" for N temperatures × M gauge pressures.
std::variant<GridSize, UsageError> ParseGridSize(std::string_view value) {
    // "20x30" splits at index 2 into "20" and "30". Without an 'x' the position is npos, so substr
    // gives the whole value and the one count serves both axes.
    const std::size_t x = value.find('x');
    const auto temperatures = ScanCount(value.substr(0, x));
    // A second 'x' stays in this part: "5x6x7" leaves "6x7", which ScanCount refuses. "20x" leaves
    // an empty part and is refused as well.
    const auto pressures = x == std::string_view::npos ? temperatures : ScanCount(value.substr(x + 1));
    if (!temperatures || !pressures) {
        return UsageError{Formatted(_("the grid of --scan is N or NxM, each count from 2 to %s so that both ends of "
                                      "the range are in it, not '%s'"),
                                    std::to_string(calc::kMostScanPoints), value)};
    }
    return GridSize{*temperatures, *pressures};
}

// As strict about the digits as ScanCount, but 1 is allowed here: "1" gives one job, while "0",
// "+4" and "4 " are errors.
std::variant<std::size_t, UsageError> ParseJobs(std::string_view value) {
    std::size_t jobs = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > calc::kMostJobs) {
        return UsageError{Formatted(_("the count of --jobs is a whole number from 1 to %s, not '%s'"),
                                    std::to_string(calc::kMostJobs), value)};
    }
    return jobs;
}

// Why the options do not go with --batch, or nothing when they do.
std::optional<std::string> BatchConflict(const Options& options) {
    // The first conflict found is the one reported. --scan, --jobs and --sep are not tested,
    // because they go with a batch. --table is not tested either: ParseArguments has already
    // refused that pair through TableConflict.
    if (!options.fields.empty()) {
        return _("FIELD=TEXT cannot be given with --batch: each case takes its eleven texts from standard input");
    }
    if (options.trace) {
        return _("--trace cannot be given with --batch: a batch writes one line per case");
    }
    if (options.corners) {
        return _("--corners cannot be given with --batch: a batch writes one line per case");
    }
    if (options.map) {
        return _("--map cannot be given with --batch: a picture shows one case");
    }
    return std::nullopt;
}

// Why the options do not go with --table, or nothing when they do.
std::optional<std::string> TableConflict(const Options& options, bool batch) {
    // `batch` comes as its own argument because Options has no action set yet when this is asked.
    // Fields are not refused: they fill in for columns the table lacks.
    if (batch) {
        return _("--batch cannot be given with --table: the cases come from one or the other");
    }
    if (options.trace) {
        return _("--trace cannot be given with --table: a table gains result columns");
    }
    if (options.corners) {
        return _("--corners cannot be given with --table: a table gains result columns");
    }
    if (options.scan) {
        return _("--scan cannot be given with --table: a table gains result columns");
    }
    if (options.map) {
        return _("--map cannot be given with --table: a picture shows one case");
    }
    return std::nullopt;
}

// Starts from fresh Options, so fields and options given before --help or --version are dropped
// rather than passed on with the action.
Options OnlyAction(Action action) {
    Options options;
    options.action = action;
    return options;
}

// At least one space follows the text even when it fills the column: "N2Edit" at width 12 gets six
// spaces, and a text of 12 bytes gets one. The width counts bytes, not characters.
std::string PaddedTo(std::string text, std::size_t width) {
    text.resize(std::max(text.size() + 1, width), ' ');
    return text;
}

}  // namespace

// `arguments` starts after the program's name. An option given twice keeps its last value, while
// fields given twice are both stored, in the order given.
std::variant<Options, UsageError> ParseArguments(std::span<const char* const> arguments) {
    Options options;
    // Kept outside Options until the walk is over, when it is checked against --table and only
    // then becomes the action.
    bool batch = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" goes to ParseFieldText and is refused there for lack of a '='. After "--" an
        // argument is taken as a field even when it starts with '-'.
        if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            auto field = ParseFieldText(argument);
            if (auto* error = std::get_if<UsageError>(&field)) {
                return std::move(*error);
            }
            options.fields.push_back(std::get<FieldText>(std::move(field)));
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Only the first '=' separates, so "--sep==" gives the name "--sep" and the value "=".
        // Without one, substr up to npos keeps the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const bool valueAttached = equals != std::string_view::npos;
        if (name == "--sep" || name == "--scan" || name == "--map" || name == "--table" || name == "--output" ||
            name == "--chart" || name == "--jobs" || name == "--sheet") {
            std::string_view value;
            if (valueAttached) {
                // The value may be empty, as in "--map="; each option below decides whether it
                // accepts that.
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // Takes the next argument whatever it looks like, so "--map -" works and "--map
                // --trace" names a file "--trace". Moving `i` on keeps the loop from reading the
                // value again as an argument of its own.
                value = arguments[++i];
            } else {
                return UsageError{Formatted(_("option '%s' requires an argument"), name)};
            }
            if (name == "--scan") {
                auto size = ParseGridSize(value);
                if (auto* error = std::get_if<UsageError>(&size)) {
                    return std::move(*error);
                }
                options.scan = std::get<GridSize>(size);
            } else if (name == "--jobs") {
                auto jobs = ParseJobs(value);
                if (auto* error = std::get_if<UsageError>(&jobs)) {
                    return std::move(*error);
                }
                options.jobs = std::get<std::size_t>(jobs);
            } else if (name == "--sheet") {
                // Passed on as given, even when empty, unlike the file names below.
                options.sheet = std::string(value);
            } else if (name == "--map" || name == "--table" || name == "--output" || name == "--chart") {
                // The four options that name a file share this check and differ only in the member
                // that takes the value. "-" passes as an ordinary name here.
                if (value.empty()) {
                    return UsageError{Formatted(_("the file of %s cannot be an empty name"), name)};
                }
                (name == "--map"     ? options.map
                 : name == "--table" ? options.table
                 : name == "--chart" ? options.chart
                                     : options.output) = std::string(value);
            } else if (auto problem = SeparatorProblem(value)) {
                return UsageError{std::move(*problem)};
            } else {
                // Reached for --sep alone, after SeparatorProblem has found exactly one usable
                // character, so value[0] exists.
                options.separator = value[0];
            }
            continue;
        }
        // Points at the switch to turn on. It stays null both for an unknown option and for --help
        // and --version, which isAction tells apart.
        bool* const flag = name == "--trace"     ? &options.trace
                           : name == "--corners" ? &options.corners
                           : name == "--batch"   ? &batch
                                                 : nullptr;
        const bool isAction = name == "--help" || name == "--version";
        // Comes before the test for an attached value, so "--foo=1" is unrecognized, while
        // "--trace=1" is told that it takes no argument. Options of one dash, such as "-h", end
        // here too.
        if (flag == nullptr && !isAction) {
            return UsageError{Formatted(_("unrecognized option '%s'"), argument)};
        }
        if (valueAttached) {
            return UsageError{Formatted(_("option '%s' doesn't allow an argument"), name)};
        }
        if (isAction) {
            // Returns at once, so what follows is never looked at: "--help --foo" shows the help,
            // while "--foo --help" is a usage error.
            return OnlyAction(name == "--help" ? Action::ShowHelp : Action::ShowVersion);
        }
        *flag = true;
    }
    if (options.table) {
        // Once this has passed, `batch` is known to be false, so the batch block further down
        // cannot overwrite the action set here.
        if (auto conflict = TableConflict(options, batch)) {
            return UsageError{std::move(*conflict)};
        }
        options.action = Action::Table;
    } else if (options.output) {
        // This and the next two branches are reached without --table alone, so these options are
        // refused for a single case and for a batch alike.
        return UsageError{_("--output goes with --table: it names where the table with its results goes")};
    } else if (options.chart) {
        return UsageError{_("--chart goes with --table: it draws the ΔQ of the table's rows")};
    } else if (options.sheet) {
        return UsageError{_("--sheet goes with --table: it names the sheet of the workbook that holds the table")};
    }
    if (batch) {
        // Asked after the walk, since a field or --trace may stand after --batch on the command
        // line.
        if (auto conflict = BatchConflict(options)) {
            return UsageError{std::move(*conflict)};
        }
        options.action = Action::Batch;
    }
    // With neither --table nor --batch the action is still the one that Options starts with.
    return options;
}

std::size_t JobsOf(const Options& options) {
    // A count from --jobs has already been checked against its limits by ParseJobs; the cores are
    // asked for only when none was given.
    return options.jobs ? *options.jobs : calc::UsableCores();
}

// Built anew at each call, because the texts depend on the language that UseUserLanguage has
// chosen. Parts that take values go through Formatted, where a percent sign is written %%; the
// others go through _() alone and hold a single %. A part moved from one kind to the other needs
// its percent signs changed, in the translations too.
std::string UsageText() {
    // TRANSLATORS: each part of the help keeps its lines within 100 columns, the descriptions of
    // the options starting in column 21.
    std::string help = _("Usage: deltaq [OPTIONS] [FIELD=TEXT ...]\n"
                         "       deltaq --batch [--sep C] [--scan N[xM]] [--jobs N] < CASES\n"
                         "       deltaq --table FILE [--sheet NAME] [--output FILE] [--chart FILE] [--sep C] [--jobs N]\n"
                         "              [FIELD=TEXT ...]\n"
                         "\n"
                         "Computes ΔQ, the additional error of a gas meter whose gas differs in composition from the one\n"
                         "programmed into it, by the calculate command of the calculator's window: the same field texts\n"
                         "give the same result texts.\n"
                         "\n");
    // TRANSLATORS: the first %s is where the separator is read, e.g. "(LC_ALL, LC_NUMERIC, LANG)",
    // the second the rule for the separator, the third the separator used instead.
    help += Formatted(_("Options:\n"
                        "  --sep C, --sep=C  take C as the decimal separator instead of the one of the regional settings\n"
                        "                    %s: results are written with it, and input texts\n"
                        "                    accept it besides '.' and ','. C is %s;\n"
                        "                    a regional separator that is not such a character gives '%s'\n"),
                      kRegionalSettingsSource, _(kSeparatorRule), std::string(1, calc::kDefaultDecimalSeparator));
    // Holds no value to fill in, so it stands apart from the formatted parts around it.
    help += _("  --trace           instead of the result row, print every write of the calculation in order,\n"
              "                    one NAME=TEXT line each\n"
              "  --corners         after the result row or the trace, even after an error, print the evaluated\n"
              "                    corners as a tab-separated table: corner, T_K, p_kPa, Z1, Z2, d = |Z1-Z2|/Z1\n"
              "                    and accepted (1 when the corner set a new maximum, else 0); every number has\n"
              "                    21 significant digits, which give its 80-bit value exactly\n");
    // The limit is the constant ScanCount tests against, so the help and the parser cannot
    // disagree.
    help += Formatted(_("  --scan N, --scan NxM\n"
                        "                    also evaluate ΔQ over a grid of N temperatures × M gauge pressures (N × N for\n"
                        "                    --scan N; each count from 2 to %s) that spans the range, both ends included,\n"
                        "                    so that its corners are the command's corners. After the result row come the\n"
                        "                    grid maximum as a row of the same form, a line saying whether and by how much\n"
                        "                    it exceeds the corners' maximum, and a line each counting the points that\n"
                        "                    faulted and those with a negative Z1, when there are any\n"),
                      std::to_string(calc::kMostScanPoints));
    // The default grid is joined with an 'x', the form that --scan itself accepts.
    help += Formatted(_("  --map FILE        write a picture of ΔQ, %% over the range to FILE as SVG: colour bands with their\n"
                        "                    legend, contour lines labelled in percent, the corners and the grid maximum\n"
                        "                    marked, the inputs in the caption; over the grid of --scan, else %s. With\n"
                        "                    FILE '-' the picture goes to standard output and the rows to standard error\n"),
                      std::to_string(kDefaultMapGrid.temperatures) + "x" + std::to_string(kDefaultMapGrid.pressures));
    // xgettext:no-c-format
    help += _("  --table FILE      read cases from the rows of the table FILE ('-': standard input), a CSV or an\n"
              "                    XLSX or ODS workbook, and write the table with four more columns: ΔQ, %,\n"
              "                    t, °C, p, кПа and a message for a row without results. A header row names the\n"
              "                    columns by field names or captions (N2, ρ, \"t от\", \"N2 изм\", …); without one\n"
              "                    each row holds the eleven texts in field order. Fields that are no columns\n"
              "                    take FIELD=TEXT, else their defaults. A CSV comes out with the delimiter,\n"
              "                    encoding, quoting and line ends it came in with; a workbook's table as CSV\n"
              "                    in UTF-8 with a byte-order mark, ';' and CRLF\n"
              "  --sheet NAME      with a workbook, read the sheet NAME instead of the first one\n"
              "  --output FILE     write the table of --table to FILE, whole or not at all, instead of to\n"
              "                    standard output; a FILE named .xlsx gets a workbook, ΔQ, t and p in it as\n"
              "                    numbers\n");
    // xgettext:no-c-format
    help += _("  --chart FILE      with --table, also write a chart of ΔQ, % over the table's rows to FILE as SVG:\n"
              "                    bars, or a line for 30 rows and more, labelled by the table's first column\n"
              "                    that is no field, rows without results as gaps, a line at the maximum\n");
    // Shows the same upper limit that ParseJobs enforces.
    help += Formatted(_("  --jobs N          spread the grid of --scan or --map, the cases of --batch or the rows of\n"
                        "                    --table over N threads (from 1 to %s; without it, one for each core the\n"
                        "                    program may use). Every N gives the same output\n"),
                      std::to_string(calc::kMostJobs));
    help += _("  --batch           read cases from standard input, write one line per case\n"
              "  --help            print this help and exit\n"
              "  --version         print the version and exit\n"
              "\n"
              "Fields, with the window's default texts (names match without regard to case):\n");
    // Walks the list that the assertion on MeaningOf covers, so each field here has a meaning to
    // print. The name fills 12 bytes and the default text 8, which lines up the meanings.
    for (const calc::FieldDefault& field : kInputFields) {
        // The default texts are stored in Windows-1251, while the rest of the help is UTF-8, so
        // they are converted before they are joined to it.
        help += "  " + PaddedTo(std::string(field.name), 12) + PaddedTo(calc::Cp1251ToUtf8(field.text), 8) +
                FieldMeaningText(field) + "\n";
    }
    help += _("TEXT is the field's text exactly, spaces included; a field not given keeps its default text.\n"
              "The result fields DeltaQEdit, TEdit and PEdit cannot be given.\n"
              "Example: deltaq --sep , NewN2Edit=1,5 NewCO2Edit=2 NewRoEdit=0,72\n"
              "\n");
    // xgettext:no-c-format
    help += _("Output: the result row as the window reads it; for the example\n"
              "  ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.\n"
              "An input error writes \"Введите данные для расчета!\" to standard error, an arithmetic fault\n"
              "its report, such as \"Floating point division by zero.\"\n");
    // Joined as it stands, without a lookup in the catalogue.
    help += std::string(kOutputEncodingNote) + "\n";
    help += _("Batch: each line of standard input holds the eleven texts in the order of the fields above,\n"
              "separated by ';'. Empty lines and lines starting with '#' are skipped, and so is a UTF-8\n"
              "byte-order mark before the first line. Each case gives one line:\n"
              "  ok;DELTAQ;T;P    the three result texts\n"
              "  error;line N: MESSAGE\n"
              "                   an input error, or a line without eleven texts\n"
              "  fault;MESSAGE    an arithmetic fault\n"
              "With --scan every line ends in five more texts, ;GRID_DELTAQ;GRID_T;GRID_P;FAULTED;NEGATIVE_Z1:\n"
              "the grid maximum's three result texts (empty when no grid point gives ΔQ) and the counts of\n"
              "points that faulted and of points with a negative Z1; all five are empty when the texts are\n"
              "not valid input.\n"
              "\n");
    // Pads a status to four bytes, so "0" gets three spaces, "64" gets two, and the meanings line
    // up. The arguments below must keep the order of the lines in the text, since each %s takes
    // the next one.
    const auto status = [](int code) { return PaddedTo(std::to_string(code), 4); };
    // TRANSLATORS: each %s is an exit status with the spaces after it, up to the column of its meaning.
    help += Formatted(_("Exit status:\n"
                        "  %sresults (--batch, --table: for every case)\n"
                        "  %sinput error (--batch, --table: some case gave no results)\n"
                        "  %sarithmetic fault\n"
                        "  %susage error\n"
                        "  %sout of memory\n"
                        "  %sthe --map or --output file could not be written\n"
                        "  %sstandard input or the table could not be read, or standard output written\n"),
                      status(kExitResults), status(kExitInputError), status(kExitFault), status(kExitUsage),
                      status(kExitOsError), status(kExitCannotWrite), status(kExitIoError));
    return help;
}

// `field` must be an input field: MeaningOf gives null for a result field, and there would be no
// text to translate.
const char* FieldMeaningText(const calc::FieldDefault& field) {
    return _(MeaningOf(field.name));
}

std::string VersionText() {
    // The pieces are joined during the build, which requires DELTAQ_VERSION to be a string
    // literal.
    return "deltaq " DELTAQ_VERSION "\n";
}

}  // namespace cli
