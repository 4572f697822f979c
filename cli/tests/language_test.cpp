// deltaq's own messages in the user's language: under a Russian locale they are Russian, with the
// system's reasons in them; the calculation's texts, the batch lines and the form of numbers stay
// as they are in every language.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "calc/tests/command_cases.h"
#include "run_deltaq.h"

namespace cli {
namespace {

using test::Join;
using test::kChangedComposition;

// LC_ALL outranks every other locale variable but LANGUAGE, so this one entry settles both the
// language of the messages and the form of the numbers.
const std::vector<std::string> kRussian = {"LC_ALL=ru_RU.UTF-8"};
// A language whose system reasons the C library has translated, but deltaq has not.
const std::vector<std::string> kGermanFirst = {"LC_ALL=C.UTF-8", "LANGUAGE=de"};
const std::string kTryHelp = "По команде «deltaq --help» можно получить дополнительную информацию.\n";

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t Columns(std::string_view line) {
    std::size_t columns = 0;
    for (const char c : line) {
        // A continuation byte has the form 10xxxxxx, so masking it with 0xC0 leaves 0x80 and it
        // adds nothing. The six bytes of "кПа" count as 3: in D0 BA, the first letter, D0 gives
        // 0xC0 and counts, BA gives 0x80 and does not.
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return columns;
}

// Each row runs the program once and compares both streams and the exit status exactly, so a
// changed word, a lost newline or a message on the wrong stream fails it.
TEST(CliLanguage, OwnMessagesFollowTheUsersLanguage) {
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        std::vector<std::string> arguments;
        std::string input;
        test::Output output;
        std::string out;
        std::string err;
        int status;
    };
    // In the 5 × 3 row the greatest value stands at -151,575 °C, halfway between -273,15 and -30
    // and so inside the range, not at a corner; its excess is 0,1226 - 0,0894 = 0,0332. The
    // DevFull rows expect nothing captured and status 74, which tells a failed write from the
    // usage error's 64.
    const Case kCases[] = {
        {"a usage error and the pointer to the help", kRussian, {"--verbose"}, "", test::Output::Captured, "",
         "deltaq: нераспознанный параметр «--verbose»\n" + kTryHelp, 64},
        {"the scan report between the result rows", kRussian, Join({"--scan", "2"}, kChangedComposition), "",
         test::Output::Captured,
         "ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.\n"
         "ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.\n"
         "На сетке 2 × 2 ΔQ нигде не превышает максимум по углам 0,0894.\n",
         "", 0},
        {"faulted points: the fault's report is the calculation's own, in the report and alone", kRussian,
         Join({"--scan", "5x3", "T2Edit=-273,15"}, kChangedComposition), "", test::Output::Captured,
         "ΔQ, % = 0,1226 при t = -151,575 °C, p = 500 кПа.\n"
         "На сетке 5 × 3 ΔQ наибольшее внутри диапазона: 0,1226 превышает максимум по углам 0,0894 на 0,0332, "
         "то есть на 37,1028 %.\n"
         "Точек со сбоем вычисления: 3 из 15, первая при t = -273,15 °C, p = 300 кПа: "
         "«Floating point division by zero».\n",
         "Floating point division by zero.\n", 2},
        {"the system's reason in the same language as the message", kRussian, {"--help"}, "", test::Output::DevFull,
         "", "deltaq: не удалось записать в стандартный вывод: На устройстве не осталось свободного места\n", 74},
        {"a batch line is a format for programs and reads the same in every language", kRussian, {"--batch"},
         "-30;40\n", test::Output::Captured, "error;line 1: expected 11 fields, found 2\n", "", 1},
        {"a language without a catalogue: English, the system's reason too", kGermanFirst, {"--help"}, "",
         test::Output::DevFull, "", "deltaq: cannot write to standard output: No space left on device\n", 74},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::Finished finished = test::RunDeltaqWithEnvironment(c.environment, c.arguments, c.input, c.output);
        // These are EXPECT, not ASSERT, so one run shows all three differences and the later rows
        // still run.
        EXPECT_EQ(finished.out, c.out);
        EXPECT_EQ(finished.err, c.err);
        EXPECT_EQ(finished.status, c.status);
    }
}

TEST(CliLanguage, RussianHelpKeepsItsLinesWithinAHundredColumns) {
    const test::Finished finished = test::RunDeltaqWithEnvironment(kRussian, {"--help"});
    // This also keeps the loop below from passing on an empty help, which has no line to measure.
    EXPECT_TRUE(finished.out.starts_with("Использование: deltaq [ПАРАМЕТРЫ] [ПОЛЕ=ТЕКСТ ...]\n"
                                         "          или: deltaq --batch [--sep СИМВОЛ] [--scan N[xM]] [--jobs N] < ВАРИАНТЫ\n"))
        << finished.out;
    // The start of the line being measured; after the loop it is the position just past the last
    // newline.
    std::size_t start = 0;
    for (std::size_t end; (end = finished.out.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view line = std::string_view(finished.out).substr(start, end - start);
        EXPECT_LE(Columns(line), 100u) << line;
    }
    // The loop measures only lines closed by a newline. An unclosed last line would go unmeasured,
    // and it would leave start short of the size, so this check catches it.
    EXPECT_EQ(start, finished.out.size()) << "the help ends in a newline";
    EXPECT_EQ(finished.status, 0);
}

// printf's numbers keep the decimal point under any locale; only the results take the locale's
// separator, as they always have.
TEST(CliLanguage, NumbersKeepTheirFormUnderARussianLocale) {
    const std::vector<std::string> arguments = Join({"--corners"}, kChangedComposition);
    const test::Finished english = test::RunDeltaq(arguments);
    const test::Finished russian = test::RunDeltaqWithEnvironment(kRussian, arguments);
    const std::string englishRow = "ΔQ, % = 0.0894 при t = -30 °C, p = 500 кПа.\n";
    const std::string russianRow = "ΔQ, % = 0,0894 при t = -30 °C, p = 500 кПа.\n";
    // An ASSERT, because substr below throws when the output is shorter than the row it skips.
    ASSERT_TRUE(english.out.starts_with(englishRow)) << english.out;
    // Only the first row may differ, by its separator; everything after it must match the other
    // run byte for byte, so a decimal comma in the corner lines would fail here.
    EXPECT_EQ(russian.out, russianRow + english.out.substr(englishRow.size()));
    EXPECT_EQ(russian.err, english.err);
    EXPECT_EQ(russian.status, english.status);
}

}  // namespace
}  // namespace cli
