#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/options.h"
#include "run_deltaq.h"

namespace cli {
namespace {

const std::string kInputError = "Введите данные для расчета!\n";
const std::string kZeroDivide = "Floating point division by zero.\n";

// The worked example: the window's default texts with this changed composition.
const std::vector<std::string> kChangedComposition = {"NewN2Edit=1,5", "NewCO2Edit=2", "NewRoEdit=0,72"};

std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::string Usage(const std::string& reason) {
    return "deltaq: " + reason + "\n" + UsageText();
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
        {"0 K at (T2,P1): the writes before the fault, then its report",
         Join({"--sep", ",", "--trace", "T2Edit=-273,15"}, kChangedComposition),
         "DeltaQEdit=0,0576\nTEdit=-30\nPEdit=300\nDeltaQEdit=0,0894\nTEdit=-30\nPEdit=500\n", kZeroDivide, 2},
        {"0 K without the trace", Join({"T1Edit=-273.15"}, kChangedComposition), "", kZeroDivide, 2},
        {"the window's default texts alone", {"--sep", ","}, "", kInputError, 1},
        {"a Cyrillic O for the zero", {"--sep", ",", "NewN2Edit=1,5", "NewCO2Edit=2", "NewRoEdit=О,72"}, "",
         kInputError, 1},
        {"no corner accepted: the results are cleared",
         Join({"--sep", ",", "--trace", "T1Edit=-300", "T2Edit=-300"}, kChangedComposition),
         "DeltaQEdit=\nTEdit=\nPEdit=\n", kInputError, 1},
        {"--help", {"--help"}, UsageText(), "", 0},
        {"--version", {"T1Edit=1", "--version"}, "deltaq " DELTAQ_VERSION "\n", "", 0},
    };
    for (const Invocation& invocation : kInvocations) {
        ExpectRuns(invocation);
    }
}

TEST(CliInvocation, UsageErrors) {
    const Invocation kInvocations[] = {
        {"unknown option", {"--verbose"}, "", Usage("unrecognized option '--verbose'"), 64},
        {"unknown field", {"T3Edit=1"}, "", Usage("unknown field 'T3Edit'"), 64},
        {"result field", {"TEdit=1"}, "", Usage("'TEdit' is a result field; only input fields can be given"), 64},
        {"separator of two characters", {"--sep", ",,"}, "",
         Usage("the separator of --sep must be exactly one ASCII character, not ',,'"), 64},
        {"separator that is a digit", {"--sep=5"}, "",
         Usage("the separator of --sep cannot be a digit, a space, '+', '-', 'E' or 'e', which number texts use: '5'"),
         64},
        {"missing value", {"--sep"}, "", Usage("option '--sep' requires an argument"), 64},
        {"value to a flag", {"--corners=1"}, "", Usage("option '--corners' doesn't allow an argument"), 64},
        {"argument without '='", {"T1Edit", "-30"}, "", Usage("argument 'T1Edit' is not FIELD=TEXT"), 64},
        {"FIELD=TEXT in a batch", {"--batch", "T1Edit=-30"}, "",
         Usage("FIELD=TEXT cannot be given with --batch: each case takes its eleven texts from standard input"), 64},
        {"--trace in a batch", {"--batch", "--trace"}, "",
         Usage("--trace cannot be given with --batch: a batch writes one line per case"), 64},
        {"--corners in a batch", {"--corners", "--batch"}, "",
         Usage("--corners cannot be given with --batch: a batch writes one line per case"), 64},
    };
    for (const Invocation& invocation : kInvocations) {
        ExpectRuns(invocation);
    }
}

}  // namespace
}  // namespace cli
