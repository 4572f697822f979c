#include <string>

#include <gtest/gtest.h>

#include "run_deltaq.h"

namespace cli {
namespace {

TEST(CliBatch, OneLinePerCaseWithTheExitStatusOfTheWorstCase) {
    struct Case {
        const char* what;
        std::string input;
        std::string out;
        int status;
    };
    const Case kCases[] = {
        {"every kind of line",
         "# T1;T2;P1;P2;Pa;N2;CO2;Ro;NewN2;NewCO2;NewRo\n"
         "\n"
         "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\r\n"
         "20;20;300;300;100;0,12;1,01;0,6833;1,5;2;0,72\n"
         "-30;40;300;500;100;0,12;1,01;0,6833;;;\n"
         "-30;40;300;500;100\n"
         "\r\n"
         "-30;-273,15;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"
         "-300;-300;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"
         "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72;\n"
         "40;-30;300;500;100;0.12;1.01;0.6833;1.5;2;0.72",
         "ok;0,0894;-30;500\n"
         "ok;0,0282;20;300\n"
         "error;Введите данные для расчета!\n"
         "error;line 6: expected 11 fields, found 5\n"
         "fault;Floating point division by zero.\n"
         "error;Введите данные для расчета!\n"
         "error;line 10: expected 11 fields, found 12\n"
         "ok;0,0894;-30;500\n",
         1},
        {"results for every case",
         "-30;40;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"
         "# a comment between cases\n"
         "-30;40;300;500;100;0,12;1,01;0,6833;0,12;1,01;0,6833\n",
         "ok;0,0894;-30;500\n"
         "ok;0;40;500\n",
         0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::Finished finished = test::RunDeltaq({"--batch", "--sep", ","}, c.input);
        EXPECT_EQ(finished.out, c.out);
        EXPECT_EQ(finished.err, "");
        EXPECT_EQ(finished.status, c.status);
    }
}

}  // namespace
}  // namespace cli
