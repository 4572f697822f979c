#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "map/tests/svg_reader.h"
#include "calc/tests/command_cases.h"
#include "run_deltaq.h"

namespace cli {
namespace {

using test::Join;
using test::kChangedComposition;

const std::string kInputError = "Введите данные для расчета!\n";

// A range whose largest deviation lies inside its high-pressure edge, not at a corner.
const std::vector<std::string> kEdgeMaximumExample = {
    "T1Edit=-40",  "T2Edit=20",      "P1Edit=100",     "P2Edit=10000",   "PaEdit=100",       "N2Edit=2,36",
    "CO2Edit=0,43", "RoEdit=0,6991", "NewN2Edit=4,77", "NewCO2Edit=3,44", "NewRoEdit=0,7311"};

TEST(CliScan, GridMaximumBesideTheCornersResult) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string out;
        std::string err;
        int status;
    };
    const Case kCases[] = {
        {"the maximum inside the high-pressure edge", Join({"--sep", ",", "--scan", "61x100"}, kEdgeMaximumExample),
         "ΔQ, % = 0,7451 при t = -40 °C, p = 10000 кПа.\n"
         "ΔQ, % = 0,752 при t = -22 °C, p = 10000 кПа.\n"
         "Over the 61 × 100 grid ΔQ is largest inside the range: 0,752 exceeds the corners' 0,7451 by 0,0069, "
         "that is by 0,9195 %.\n",
         "", 0},
        // Later texts win: a degree around the edge's maximum, at the high pressure alone.
        {"the maximum above the corners by less than the fourth decimal shows",
         Join(Join({"--sep", ",", "--scan", "5x2"}, kEdgeMaximumExample),
              {"T1Edit=-22,5", "T2Edit=-21,5", "P1Edit=10000"}),
         "ΔQ, % = 0,752 при t = -21,5 °C, p = 10000 кПа.\n"
         "ΔQ, % = 0,752 при t = -21,75 °C, p = 10000 кПа.\n"
         "Over the 5 × 2 grid ΔQ is largest inside the range: 0,752 exceeds the corners' 0,752 by less than 0,0001, "
         "that is by 0,0002 %.\n",
         "", 0},
        {"a grid of the corners alone", Join({"--scan", "2"}, kChangedComposition),
         "ΔQ, % = 0.0894 при t = -30 °C, p = 500 кПа.\n"
         "ΔQ, % = 0.0894 при t = -30 °C, p = 500 кПа.\n"
         "Over the 2 × 2 grid ΔQ is nowhere larger than the corners' 0.0894.\n",
         "", 0},
        {"the same composition twice: zero everywhere, the last point wins the tie",
         {"--scan", "3x4", "NewN2Edit=0,12", "NewCO2Edit=1,01", "NewRoEdit=0,6833"},
         "ΔQ, % = 0 при t = 40 °C, p = 500 кПа.\n"
         "ΔQ, % = 0 при t = 40 °C, p = 500 кПа.\n"
         "Over the 3 × 4 grid ΔQ is nowhere larger than the corners' 0.\n",
         "", 0},
        {"0 K at T2: the scan goes on past the command's fault",
         Join({"--sep", ",", "--scan", "5x3", "T2Edit=-273,15"}, kChangedComposition),
         "ΔQ, % = 0,1226 при t = -151,575 °C, p = 500 кПа.\n"
         "Over the 5 × 3 grid ΔQ is largest inside the range: 0,1226 exceeds the corners' 0,0894 by 0,0332, "
         "that is by 37,1028 %.\n"
         "Faulted: 3 of 15 points, the first at t = -273,15 °C, p = 300 кПа with \"Floating point division by zero\".\n",
         "Floating point division by zero.\n", 2},
        // −300 °C, −130 °C and 40 °C: Z1 is negative on the first row only.
        {"negative Z1 on the cold side", Join({"--scan", "3x2", "T1Edit=-300"}, kChangedComposition),
         "ΔQ, % = 0.0257 при t = 40 °C, p = 500 кПа.\n"
         "ΔQ, % = 0.121 при t = -130 °C, p = 500 кПа.\n"
         "Over the 3 × 2 grid ΔQ is largest inside the range: 0.121 exceeds the corners' 0.0257 by 0.0953, "
         "that is by 370.6152 %.\n"
         "Negative Z1: 2 of 6 points, the first at t = -300 °C, p = 300 кПа.\n",
         "", 0},
        {"no point with a result", Join({"--scan", "2", "T1Edit=-300", "T2Edit=-300"}, kChangedComposition),
         "No point of the 2 × 2 grid gives ΔQ.\n"
         "Negative Z1: 4 of 4 points, the first at t = -300 °C, p = 300 кПа.\n",
         kInputError, 1},
        {"invalid input: the input error alone", {"--scan", "5"}, "", kInputError, 1},
        {"a sum beyond the range is invalid input", Join({"--scan", "5", "P1Edit=1e4932", "PaEdit=1e4932"}, kChangedComposition),
         "", kInputError, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::Finished finished = test::RunDeltaq(c.arguments);
        EXPECT_EQ(finished.out, c.out);
        EXPECT_EQ(finished.err, c.err);
        EXPECT_EQ(finished.status, c.status);
    }
}

// The grid maximum of the second case lies at t_35 = −30 + (−243.15) × 35 / 60; its last row is at 0 K.
TEST(CliScan, BatchLinesGainTheGridColumns) {
    const test::Finished finished = test::RunDeltaq(
        {"--batch", "--sep", ",", "--scan", "61x2"},
        "-40;20;100;10000;100;2,36;0,43;0,6991;4,77;3,44;0,7311\n"
        "-30;-273,15;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"
        "-300;-300;300;500;100;0,12;1,01;0,6833;1,5;2;0,72\n"
        "-30;40;300;500;100;0,12;1,01;0,6833;;;\n"
        "-30;40\n");
    EXPECT_EQ(finished.out,
              "ok;0,7451;-40;10000;0,752;-22;10000;0;0\n"
              "fault;Floating point division by zero.;0,123;-171,8375;500;2;0\n"
              "error;line 3: Введите данные для расчета!;;;;0;122\n"
              "error;line 4: Введите данные для расчета!;;;;;\n"
              "error;line 5: expected 11 fields, found 2;;;;;\n");
    EXPECT_EQ(finished.status, 1);
}

class CliMapFile : public testing::Test {
protected:
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() /
                    ("deltaq-map-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    static std::string Contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    std::filesystem::path directory;
};

TEST_F(CliMapFile, WritesAWellFormedPictureAtTheGivenPath) {
    const std::filesystem::path file = directory / "range map.svg";
    std::ofstream(file) << "an older file, replaced";
    const test::Finished finished =
        test::RunDeltaq(Join({"--sep", ",", "--map", file.string()}, kEdgeMaximumExample));
    EXPECT_EQ(finished.out, "ΔQ, % = 0,7451 при t = -40 °C, p = 10000 кПа.\n");
    EXPECT_EQ(finished.err, "");
    EXPECT_EQ(finished.status, 0);
    const map::test::SvgDocument svg = map::test::ReadSvg(Contents(file));
    EXPECT_EQ(svg.error, "");
    EXPECT_NE(svg.WithId("grid-maximum"), nullptr);
    // Without --scan the picture has the default grid of 101 × 101 points.
    const std::vector<std::string> caption = svg.TextsIn("caption");
    ASSERT_FALSE(caption.empty());
    EXPECT_NE(caption[0].find("сетка 101 × 101 точек"), std::string::npos) << caption[0];
}

TEST_F(CliMapFile, TheNameDashWritesThePictureToStandardOutputAndTheRowsToStandardError) {
    const test::Finished finished = test::RunDeltaq(Join({"--sep", ",", "--map", "-"}, kEdgeMaximumExample));
    EXPECT_EQ(finished.err, "ΔQ, % = 0,7451 при t = -40 °C, p = 10000 кПа.\n");
    EXPECT_EQ(finished.status, 0);
    const map::test::SvgDocument svg = map::test::ReadSvg(finished.out);
    EXPECT_EQ(svg.error, "");
    EXPECT_NE(svg.WithId("grid-maximum"), nullptr);
    EXPECT_FALSE(std::filesystem::exists("-"));
}

TEST_F(CliMapFile, AFailedWriteIsAnErrorWithItsOwnStatus) {
    struct Case {
        const char* what;
        std::string path;
        std::string reason;
    };
    const Case kCases[] = {
        {"no such folder", (directory / "missing" / "map.svg").string(), "No such file or directory"},
        {"a folder in place of the file", directory.string(), "Is a directory"},
        {"a full device", "/dev/full", "No space left on device"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const test::Finished finished = test::RunDeltaq(Join({"--map", c.path}, kChangedComposition));
        EXPECT_EQ(finished.out, "ΔQ, % = 0.0894 при t = -30 °C, p = 500 кПа.\n");
        EXPECT_EQ(finished.err, "deltaq: cannot write the map to '" + c.path + "': " + c.reason + "\n");
        EXPECT_EQ(finished.status, 73);
    }
}

TEST_F(CliMapFile, InvalidInputWritesNoPicture) {
    const std::filesystem::path file = directory / "map.svg";
    const test::Finished finished = test::RunDeltaq({"--map", file.string(), "--scan", "3"});
    EXPECT_EQ(finished.err,
              kInputError + "deltaq: no map written to '" + file.string() + "': the inputs give no range to draw\n");
    EXPECT_EQ(finished.status, 1);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace cli
