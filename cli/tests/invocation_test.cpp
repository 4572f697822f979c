#include <cctype>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "calc/cp1251.h"
#include "calc/fields.h"
#include "cli/exit_status.h"
#include "calc/tests/command_cases.h"
#include "cli/options.h"
#include "run_deltaq.h"

namespace cli {
namespace {

using test::Join;
using test::kChangedComposition;

const std::string kInputError = "Введите данные для расчета!\n";
const std::string kZeroDivide = "Floating point division by zero.\n";

using calc::test::CommandCase;

std::string Usage(const std::string& reason) {
    return "deltaq: " + reason + "\nTry 'deltaq --help'.\n";
}

struct Invocation {
    const char* what;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int status;
};

void ExpectRuns(const Invocation& invocation) {
    SCOPED_TRACE(invocation.what);
    const test::Finished finished = test::RunDeltaq(invocation.arguments);
    EXPECT_EQ(finished.out, invocation.out);
    EXPECT_EQ(finished.err, invocation.err);
    EXPECT_EQ(finished.status, invocation.status);
}

TEST(CliInvocation, SingleCases) {
    const Invocation kInvocations[] = {
        {"worked example", Join({"--sep", ","}, kChangedComposition),
         "ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.\n", "", 0},
        {"separator '.' given", Join({"--sep", "."}, kChangedComposition),
         "ΔQ, % = 0.0894 при t = -30 °C, p = 500 кПа.\n", "", 0},
        {"separator of the regional settings, C.UTF-8", kChangedComposition,
         "ΔQ, % = 0.0894 при t = -30 °C, p = 500 кПа.\n", "", 0},
        {"names in any case, spaces around a number, '.' with ','",
         {"--sep=,", "newn2edit=1.5", "NEWCO2EDIT= 2 ", "NewRoEdit=0.72"},
         "ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.\n", "", 0},
        {"swapped temperatures raise the maximum at every corner",
         Join({"--trace", "T1Edit=40", "T2Edit=-30", "--sep", ","}, kChangedComposition),
         "DeltaQEdit=0,012\nTEdit=40\nPEdit=300\n"
         "DeltaQEdit=0,0257\nTEdit=40\nPEdit=500\n"
         "DeltaQEdit=0,0576\nTEdit=-30\nPEdit=300\n"
         "DeltaQEdit=0,0894\nTEdit=-30\nPEdit=500\n",
         "", 0},
        {"0 K without the trace", Join({"T1Edit=-273.15"}, kChangedComposition), "", kZeroDivide, 2},
        {"a Cyrillic O for the zero", {"--sep", ",", "NewN2Edit=1,5", "NewCO2Edit=2", "NewRoEdit=О,72"}, "",
         kInputError, 1},
        {"no corner accepted: the results are cleared",
         Join({"--sep", ",", "--trace", "T1Edit=-300", "T2Edit=-300"}, kChangedComposition),
         "DeltaQEdit=\nTEdit=\nPEdit=\n", kInputError, 1},
        {"--version", {"T1Edit=1", "--version"}, "deltaq " DELTAQ_VERSION "\n", "", 0},
    };
    for (const Invocation& invocation : kInvocations) {
        ExpectRuns(invocation);
    }
}

// The cases every front end runs, traced: each write on a line, then the message with its period and
// the exit status of how the command ended.
TEST(CliInvocation, CommandCases) {
    for (const CommandCase& c : calc::test::CommandCases()) {
        std::string writes;
        for (const auto& [name, text] : c.writes) {
            writes += name + "=" + text + "\n";
        }
        const std::string message = c.message.empty() ? "" : c.message + (c.ends == CommandCase::Ends::Fault ? ".\n" : "\n");
        const int status = c.ends == CommandCase::Ends::Results      ? kExitResults
                           : c.ends == CommandCase::Ends::InputError ? kExitInputError
                                                                    : kExitFault;
        ExpectRuns({c.name.c_str(), Join({"--sep", ",", "--trace"}, CommandCase::Assignments(c.Typed())), writes,
                    message, status});
    }
}

// The help as the process prints it: every input field with its default text, in the order of a
// batch line; the result fields; every option the parser takes and every exit status, each at the
// start of a line of its list.
// Whether `word` stands in `text` as a whole word, not inside a longer one ("TEdit" in "T1Edit" is not).
bool ContainsWord(const std::string& text, std::string_view word) {
    const auto isWordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !isWordCharacter(text[at - 1])) && (end == text.size() || !isWordCharacter(text[end]))) {
            return true;
        }
    }
    return false;
}

TEST(CliInvocation, HelpListsEveryFieldOptionAndExitStatus) {
    const test::Finished finished = test::RunDeltaq({"--help"});
    EXPECT_EQ(finished.err, "");
    EXPECT_EQ(finished.status, kExitResults);
    const std::string& help = finished.out;
    const auto lineStarting = [&help](const std::string& start) { return help.find("\n  " + start + " "); };

    std::size_t previous = 0;
    for (const calc::FieldDefault& field : std::span(calc::kFields).first<calc::kInputFieldCount>()) {
        SCOPED_TRACE(field.name);
        const std::size_t line = lineStarting(std::string(field.name));
        ASSERT_NE(line, std::string::npos);
        EXPECT_GT(line, previous);
        previous = line;
        if (!field.text.empty()) {  // an empty default leaves its column blank
            const std::size_t text = help.find_first_not_of(' ', help.find(field.name, line) + field.name.size());
            EXPECT_EQ(help.compare(text, field.text.size() + 1, calc::Cp1251ToUtf8(field.text) + " "), 0);
        }
    }
    for (const calc::FieldDefault& field : std::span(calc::kFields).subspan(calc::kInputFieldCount)) {
        EXPECT_TRUE(ContainsWord(help, field.name)) << field.name;
    }

    // Each option with a value it takes, so that the parser accepts it alone.
    const std::vector<std::string> kOptions[] = {
        {"--sep", ","}, {"--trace"}, {"--corners"}, {"--scan", "2"},
        {"--map", "range.svg"}, {"--batch"}, {"--help"}, {"--version"},
    };
    for (const std::vector<std::string>& option : kOptions) {
        SCOPED_TRACE(option.front());
        std::vector<const char*> arguments;
        for (const std::string& argument : option) {
            arguments.push_back(argument.c_str());
        }
        EXPECT_TRUE(std::holds_alternative<Options>(ParseArguments(arguments)));
        EXPECT_NE(lineStarting(option.front()), std::string::npos);
    }

    for (const int status : kExitStatuses) {
        EXPECT_NE(lineStarting(std::to_string(status)), std::string::npos) << status;
    }
}

// The reasons themselves are the option table's tests; the process shows one and a pointer to the help.
TEST(CliInvocation, UsageErrors) {
    const Invocation kInvocations[] = {
        {"unknown option", {"--verbose"}, "", Usage("unrecognized option '--verbose'"), 64},
        {"FIELD=TEXT in a batch", {"--batch", "T1Edit=-30"}, "",
         Usage("FIELD=TEXT cannot be given with --batch: each case takes its eleven texts from standard input"), 64},
    };
    for (const Invocation& invocation : kInvocations) {
        ExpectRuns(invocation);
    }
}

// Lost results are a failure even when the calculation succeeded.
TEST(CliInvocation, FailedWritesToStandardOutput) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string input;
        test::Output output;
        std::string err;
    };
    const Case kCases[] = {
        {"results to a full disk", kChangedComposition, "", test::Output::DevFull,
         "deltaq: cannot write to standard output: No space left on device\n"},
        {"help to a full disk", {"--help"}, "", test::Output::DevFull,
         "deltaq: cannot write to standard output: No space left on device\n"},
        // The rows are flushed before the input error's message, so that failure keeps its reason.
        {"the corners of an input error to a full disk", {"T1Edit=x", "--corners"}, "", test::Output::DevFull,
         "Введите данные для расчета!\ndeltaq: cannot write to standard output: No space left on device\n"},
        {"a batch to a reader that went away", {"--batch"},
         "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n", test::Output::ClosedPipe,
         "deltaq: cannot write to standard output: Broken pipe\n"},
    };
    for (const Case& c : kCases) {
        if (!test::OutputAvailable(c.output)) {
            continue;
        }
        SCOPED_TRACE(c.what);
        const test::Finished finished = test::RunDeltaq(c.arguments, c.input, c.output);
        EXPECT_EQ(finished.err, c.err);
        EXPECT_EQ(finished.status, 74);
    }
}

}  // namespace
}  // namespace cli
