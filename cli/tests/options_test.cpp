/*
 * Checks the command line parser in process, without starting deltaq. A test hands an argument
 * list to Parse and compares the variant that comes back, Options or UsageError, whole with one it
 * has built itself. The With helpers build the expected Options from the defaults, changing only
 * what a case is about, and the PrintTo overloads make a mismatch legible. The last two tests read
 * the help text instead, and the final one feeds the option names found there back into the
 * parser.
 */
#include "cli/options.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cli {

// Readable failure messages for parsed command lines.
void PrintTo(const Options& options, std::ostream* os) {
    *os << "action " << static_cast<int>(options.action) << ", separator '"
        << (options.separator ? std::string(1, *options.separator) : "none") << "', trace " << options.trace
        << ", corners " << options.corners << ", scan "
        << (options.scan ? std::to_string(options.scan->temperatures) + "x" + std::to_string(options.scan->pressures)
                         : "none")
        << ", map \"" << options.map.value_or("none") << "\", table \"" << options.table.value_or("none")
        << "\", sheet \"" << options.sheet.value_or("none") << "\", output \"" << options.output.value_or("none")
        << "\", jobs " << (options.jobs ? std::to_string(*options.jobs) : "none") << ", fields";
    // Fields are printed in the order held, repeats included, since both order and repeats count
    // when two Options are compared.
    for (const FieldText& given : options.fields) {
        *os << " " << given.field << "=\"" << given.text << "\"";
    }
}
// GoogleTest finds PrintTo by argument-dependent lookup in the namespace of the printed type. Both
// overloads therefore stand in cli itself; moved into the unnamed namespace below, they would no
// longer be found that way.
void PrintTo(const UsageError& error, std::ostream* os) {
    *os << "usage error \"" << error.reason << "\"";
}

namespace {

// Taking a vector lets a test write its arguments as a braced list. The program's name is not
// among them: an empty list is a command line with nothing after the name.
std::variant<Options, UsageError> Parse(const std::vector<const char*>& arguments) {
    return ParseArguments(arguments);
}

// Whatever is not a parameter here, such as the scan, the map or the jobs, keeps the default of
// Options, and the comparison then demands that default of the parser too.
Options With(Action action, std::optional<char> separator, bool trace, bool corners, std::vector<FieldText> fields) {
    Options options;
    options.action = action;
    options.separator = separator;
    options.trace = trace;
    options.corners = corners;
    options.fields = std::move(fields);
    return options;
}

// Works on its own copy and overwrites both members, so std::nullopt clears a scan or map rather
// than leaving the one passed in.
Options WithScan(Options options, std::optional<GridSize> scan, std::optional<std::string> map) {
    options.scan = scan;
    options.map = std::move(map);
    return options;
}

// Builds on With and then adds the table's own members; tracing and corners are fixed at false,
// because the parser refuses them together with --table.
Options WithTable(std::optional<char> separator, std::string table, std::optional<std::string> output,
                  std::vector<FieldText> fields) {
    Options options = With(Action::Table, separator, false, false, std::move(fields));
    options.table = std::move(table);
    options.output = std::move(output);
    return options;
}

Options WithJobs(Options options, std::size_t jobs) {
    options.jobs = jobs;
    return options;
}

// Leaves the separator, output and fields unset, so a case that needs one of them with a sheet
// must set it on the result.
Options WithSheet(std::string table, std::string sheet) {
    Options options = WithTable(std::nullopt, std::move(table), std::nullopt, {});
    options.sheet = std::move(sheet);
    return options;
}

TEST(CliOptions, AcceptedCommandLines) {
    struct Case {
        std::vector<const char*> arguments;
        // Compared as a whole, so an option that also disturbs a member it should not touch fails
        // its case.
        Options expected;
    };
    // Repeated options: the last one wins, so --scan 2x4001 then --scan 3 gives 3 × 3. Repeated
    // fields are all kept, in order. Field names match in any case and are stored in the table's
    // spelling, while texts stay as typed: " 5 " keeps its spaces and "T1Edit=a=b" splits at the
    // first '=' only. A value option takes the next word even when it looks like an option, as in
    // --map --trace. --help ends the parsing: the earlier --trace is dropped and the later --bogus
    // is not looked at.
    const Case kCases[] = {
        {{}, Options{}},
        {{"--table", "-"}, WithTable(std::nullopt, "-", std::nullopt, {})},
        {{"--sep=,", "--table=май.csv", "--output", "-", "T1Edit=5"},
         WithTable(',', "май.csv", "-", {{"T1Edit", "5"}})},
        {{"--sheet=Май 2026", "--table", "a.xlsx", "--sheet", "Июнь"}, WithSheet("a.xlsx", "Июнь")},
        {{"newn2edit=1,5", "NEWCO2EDIT=2", "NewRoEdit=0,72"},
         With(Action::Calculate, std::nullopt, false, false,
              {{"NewN2Edit", "1,5"}, {"NewCO2Edit", "2"}, {"NewRoEdit", "0,72"}})},
        {{"T1Edit= 5 ", "P1Edit=", "T1Edit=a=b", "RoEdit=Ж"},
         With(Action::Calculate, std::nullopt, false, false,
              {{"T1Edit", " 5 "}, {"P1Edit", ""}, {"T1Edit", "a=b"}, {"RoEdit", "Ж"}})},
        {{"--corners", "T2Edit=-30", "--sep", ",", "--trace"},
         With(Action::Calculate, ',', true, true, {{"T2Edit", "-30"}})},
        {{"--sep=.", "--sep", "/"}, With(Action::Calculate, '/', false, false, {})},
        {{"--", "PaEdit=-1"}, With(Action::Calculate, std::nullopt, false, false, {{"PaEdit", "-1"}})},
        {{"--sep", ",", "--batch"}, With(Action::Batch, ',', false, false, {})},
        {{"--trace", "--help", "--bogus"}, With(Action::ShowHelp, std::nullopt, false, false, {})},
        {{"--version", "T9Edit=1"}, With(Action::ShowVersion, std::nullopt, false, false, {})},
        {{"--scan", "101"}, WithScan({}, GridSize{101, 101}, std::nullopt)},
        {{"--scan=61x100", "--map", "range map.svg", "T1Edit=-40"},
         WithScan(With(Action::Calculate, std::nullopt, false, false, {{"T1Edit", "-40"}}), GridSize{61, 100},
                  "range map.svg")},
        {{"--scan", "2x4001", "--scan", "3"}, WithScan({}, GridSize{3, 3}, std::nullopt)},
        {{"--map=-.svg"}, WithScan({}, std::nullopt, "-.svg")},
        {{"--map", "--trace"}, WithScan({}, std::nullopt, "--trace")},
        {{"--batch", "--scan", "3x5"}, WithScan(With(Action::Batch, std::nullopt, false, false, {}), GridSize{3, 5},
                                               std::nullopt)},
        {{"--jobs", "1", "--batch", "--jobs=1024"}, WithJobs(With(Action::Batch, std::nullopt, false, false, {}), 1024)},
        {{"--jobs=08"}, WithJobs({}, 8)},
    };
    for (const Case& c : kCases) {
        // The cases have no names, so the argument list itself identifies the one that failed.
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // The extra parentheses keep the preprocessor from taking the comma between the template
        // arguments for one between the macro's arguments.
        EXPECT_EQ(Parse(c.arguments), (std::variant<Options, UsageError>(c.expected)));
    }
}

TEST(CliOptions, UsageErrorsSayWhy) {
    // Ends in "not " so that each case can append the refused text in quotes. Control characters
    // are expected escaped there, a newline as \x0A, while the lone byte BC is expected as it
    // came.
    const std::string kNotASeparator =
        "the separator of --sep must be one printable ASCII character other than a digit, the space, '+', '-', "
        "'E', 'e', ';' and '\"', not ";
    // A single N stands for both axes, so 4002 is refused just as 3x4002 is.
    const std::string kNotAGrid =
        "the grid of --scan is N or NxM, each count from 2 to 4001 so that both ends of the range are in it, not ";
    // The long number among the cases is 2^64 + 1. In 64-bit unsigned arithmetic it would wrap to
    // 1, a count in range, so that case fails if overflow goes unnoticed.
    const std::string kNotAJobCount = "the count of --jobs is a whole number from 1 to 1024, not ";
    struct Case {
        std::vector<const char*> arguments;
        std::string reason;
    };
    // Arguments are judged from left to right, so --bogus before --help is an error, though after
    // it the word is ignored. Conflicts between options do not depend on their order: --batch and
    // --table give the same reason either way round. An option with no word after it lacks its
    // argument, while an empty word is a value and is refused as one. After "--" even --trace is
    // read as FIELD=TEXT, and a lone "-" is read so without it.
    const Case kCases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"-t"}, "unrecognized option '-t'"},
        {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
        {{"--trace=yes"}, "option '--trace' doesn't allow an argument"},
        {{"--version=2"}, "option '--version' doesn't allow an argument"},
        {{"T1Edit=1", "--sep"}, "option '--sep' requires an argument"},
        {{"--sep", ""}, kNotASeparator + "''"},
        {{"--sep=ab"}, kNotASeparator + "'ab'"},
        {{"--sep", "--trace"}, kNotASeparator + "'--trace'"},
        {{"--sep=٫"}, kNotASeparator + "'٫'"},
        {{"--sep", "\xbc"}, kNotASeparator + "'\xbc'"},
        {{"--sep=0"}, kNotASeparator + "'0'"},
        {{"--sep", " "}, kNotASeparator + "' '"},
        {{"--sep=+"}, kNotASeparator + "'+'"},
        {{"--sep=-"}, kNotASeparator + "'-'"},
        {{"--sep=E"}, kNotASeparator + "'E'"},
        {{"--sep=e"}, kNotASeparator + "'e'"},
        {{"--sep=;"}, kNotASeparator + "';'"},
        {{"--sep", "\""}, kNotASeparator + "'\"'"},
        {{"--sep", "\n"}, kNotASeparator + "'\\x0A'"},
        {{"--sep=\t"}, kNotASeparator + "'\\x09'"},
        {{"--sep=\x7f"}, kNotASeparator + "'\\x7F'"},
        {{"T3Edit=1"}, "unknown field 'T3Edit'"},
        {{"=1"}, "unknown field ''"},
        {{"T1Edit =1"}, "unknown field 'T1Edit '"},
        {{"DeltaQEdit=0,1"}, "'DeltaQEdit' is a result field; only input fields can be given"},
        {{"pedit=300"}, "'pedit' is a result field; only input fields can be given"},
        {{"T1Edit"}, "argument 'T1Edit' is not FIELD=TEXT"},
        {{"-"}, "argument '-' is not FIELD=TEXT"},
        {{"--", "--trace"}, "argument '--trace' is not FIELD=TEXT"},
        {{"T1Edit=1", "--batch"},
         "FIELD=TEXT cannot be given with --batch: each case takes its eleven texts from standard input"},
        {{"--batch", "--trace"}, "--trace cannot be given with --batch: a batch writes one line per case"},
        {{"--corners", "--batch"}, "--corners cannot be given with --batch: a batch writes one line per case"},
        {{"--scan"}, "option '--scan' requires an argument"},
        {{"--jobs"}, "option '--jobs' requires an argument"},
        {{"--jobs", "0"}, kNotAJobCount + "'0'"},
        {{"--jobs=1025"}, kNotAJobCount + "'1025'"},
        {{"--jobs=-1"}, kNotAJobCount + "'-1'"},
        {{"--jobs", "+2"}, kNotAJobCount + "'+2'"},
        {{"--jobs", "2 "}, kNotAJobCount + "'2 '"},
        {{"--jobs="}, kNotAJobCount + "''"},
        {{"--jobs", "18446744073709551617"}, kNotAJobCount + "'18446744073709551617'"},
        {{"T1Edit=1", "--map"}, "option '--map' requires an argument"},
        {{"--map="}, "the file of --map cannot be an empty name"},
        {{"--map", "m.svg", "--batch"}, "--map cannot be given with --batch: a picture shows one case"},
        {{"--table", "t.csv", "--batch"}, "--batch cannot be given with --table: the cases come from one or the other"},
        {{"--batch", "--table=-"}, "--batch cannot be given with --table: the cases come from one or the other"},
        {{"--table=t.csv", "--trace"}, "--trace cannot be given with --table: a table gains result columns"},
        {{"--corners", "--table=t.csv"}, "--corners cannot be given with --table: a table gains result columns"},
        {{"--table=t.csv", "--scan", "3"}, "--scan cannot be given with --table: a table gains result columns"},
        {{"--table=t.csv", "--map=m.svg"}, "--map cannot be given with --table: a picture shows one case"},
        {{"--output", "r.csv"}, "--output goes with --table: it names where the table with its results goes"},
        {{"--table"}, "option '--table' requires an argument"},
        {{"--table=t.csv", "--output"}, "option '--output' requires an argument"},
        {{"--table="}, "the file of --table cannot be an empty name"},
        {{"--table=t.csv", "--output="}, "the file of --output cannot be an empty name"},
        {{"--sheet", "Май"}, "--sheet goes with --table: it names the sheet of the workbook that holds the table"},
        {{"--table", "t.xlsx", "--sheet"}, "option '--sheet' requires an argument"},
        {{"--chart", "c.svg"}, "--chart goes with --table: it draws the ΔQ of the table's rows"},
        {{"--chart", "c.svg", "--batch"}, "--chart goes with --table: it draws the ΔQ of the table's rows"},
        {{"--table", "t.csv", "--chart="}, "the file of --chart cannot be an empty name"},
        {{"--table", "t.csv", "--chart"}, "option '--chart' requires an argument"},
        // One point per axis cannot hold both ends of the range.
        {{"--scan", "1"}, kNotAGrid + "'1'"},
        {{"--scan=5x1"}, kNotAGrid + "'5x1'"},
        {{"--scan=4002"}, kNotAGrid + "'4002'"},
        {{"--scan=3x4002"}, kNotAGrid + "'3x4002'"},
        {{"--scan=18446744073709551617"}, kNotAGrid + "'18446744073709551617'"},
        {{"--scan", "0"}, kNotAGrid + "'0'"},
        {{"--scan", "-3"}, kNotAGrid + "'-3'"},
        {{"--scan", "+3"}, kNotAGrid + "'+3'"},
        {{"--scan", " 3"}, kNotAGrid + "' 3'"},
        {{"--scan", "3x"}, kNotAGrid + "'3x'"},
        {{"--scan", "x3"}, kNotAGrid + "'x3'"},
        {{"--scan", "3X4"}, kNotAGrid + "'3X4'"},
        {{"--scan", "3x4x5"}, kNotAGrid + "'3x4x5'"},
        {{"--scan", "3.5"}, kNotAGrid + "'3.5'"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // The wording is part of what is tested: a changed reason in the parser needs the same
        // change in these cases.
        EXPECT_EQ(Parse(c.arguments), (std::variant<Options, UsageError>(UsageError{c.reason})));
    }
}

TEST(CliOptions, UsageNamesEveryInputFieldWithItsDefaultText) {
    const std::string usage = UsageText();
    // Each sample is 22 characters: two spaces, the name padded to 12 and the default text padded
    // to 8. NewCO2Edit has no default, so its 10 letters are followed by 2 + 8 = 10 spaces.
    for (const char* line : {"  T1Edit      -30     ", "  RoEdit      0,6833  ", "  NewCO2Edit          "}) {
        // The newline put in front ties the match to the start of a line, so the same text further
        // along a line does not count.
        EXPECT_NE(usage.find(std::string("\n") + line), std::string::npos) << line;
    }
}

// The help and the parser write the options apart: an option the help names must be one the parser
// knows, whatever else it then wants (a value, no other options).
TEST(CliOptions, UsageNamesOnlyOptionsTheParserKnows) {
    const std::string usage = UsageText();
    std::vector<std::string> named;
    // Only lines that begin with two spaces and "--" name an option; one mentioned within a
    // sentence is passed over. Stepping at by one leaves the match behind, or find would return it
    // for ever.
    for (std::size_t at = 0; (at = usage.find("\n  --", at)) != std::string::npos; ++at) {
        // Skips the newline and the two spaces, so the name begins at its dashes.
        const std::size_t start = at + 3;
        // The name ends at the first space, comma, '=' or newline: a line starting "  --scan N"
        // gives "--scan".
        named.push_back(usage.substr(start, usage.find_first_of(" ,=\n", start) - start));
    }
    // With no names found the loop below would pass without checking anything.
    ASSERT_FALSE(named.empty()) << usage;
    for (const std::string& option : named) {
        SCOPED_TRACE(option);
        // Given alone, an option such as --sep yields a usage error for its lacking argument. That
        // is accepted, since it shows that the parser recognized the name.
        const auto parsed = Parse({option.c_str()});
        const auto* error = std::get_if<UsageError>(&parsed);
        // The reason is streamed only when the check fails, which takes a non-null error, so the
        // pointer is not followed when the parse succeeded.
        EXPECT_TRUE(error == nullptr || !error->reason.starts_with("unrecognized option")) << error->reason;
    }
}

}  // namespace
}  // namespace cli
