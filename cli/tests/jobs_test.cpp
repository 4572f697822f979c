// Any count of threads writes what one thread writes, byte for byte.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/batch.h"
#include "run_deltaq.h"

namespace cli {
namespace {

using test::Join;
using test::kChangedComposition;

// Cases of every kind in one batch, many times over so that the threads finish them out of order.
std::string MixedCases(int rounds) {
    std::string cases;
    for (int round = 0; round < rounds; ++round) {
        cases += "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"
                 "-30;-273,15;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"  // a fault
                 "# a comment\n"
                 "-300;-300;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"    // no corner accepted
                 "-30;40;300;500;100;0,12;1,01;0,6833;;;\n"               // invalid input
                 "-40;20;100;10000;100;2,36;0,43;0,6991;4,77;3,44;0,7311\n"
                 "-30;40\n";
    }
    return cases;
}

TEST(CliJobs, EveryCountOfThreadsWritesTheSameBytes) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string input;
    };
    const Case kCases[] = {
        {"a scan with faulted and negative-Z1 points",
         Join({"--sep", ",", "--scan", "37x23", "T1Edit=-333,15", "T2Edit=-213,15", "P1Edit=0"}, kChangedComposition),
         ""},
        {"a scan whose points all tie", {"--scan", "41x9", "NewN2Edit=0,12", "NewCO2Edit=1,01", "NewRoEdit=0,6833"}, ""},
        {"a map on standard output", Join({"--sep", ",", "--map", "-", "T2Edit=-273,15"}, kChangedComposition), ""},
        {"a batch of every kind of line", {"--batch", "--sep", ","}, MixedCases(200)},
        {"a scanning batch", {"--batch", "--sep", ",", "--scan", "7x5"}, MixedCases(20)},
        {"a batch with a line too long among the cases", {"--batch", "--sep", ","},
         MixedCases(3) + std::string(kMostBatchLineBytes + 1, ';') + "\n" + MixedCases(3)},
        {"a batch ended by a NUL byte", {"--batch", "--sep", ","}, MixedCases(50) + '\0' + MixedCases(1)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::Finished one = test::RunDeltaq(Join({"--jobs", "1"}, c.arguments), c.input);
        ASSERT_FALSE(one.out.empty());
        for (const char* jobs : {"2", "4", "13"}) {
            SCOPED_TRACE(jobs);
            const test::Finished many = test::RunDeltaq(Join({"--jobs", jobs}, c.arguments), c.input);
            EXPECT_EQ(many.out, one.out);
            EXPECT_EQ(many.err, one.err);
            EXPECT_EQ(many.status, one.status);
        }
    }
}

}  // namespace
}  // namespace cli
