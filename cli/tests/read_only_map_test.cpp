// deltaq --map refuses a file that its user may not write, as `echo > file` refuses it, though the
// folder would let a new file take its place: on Windows a file with the read-only attribute, which
// a rename replaces regardless.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "run_deltaq.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

TEST(MapFile, AFileThatMayNotBeWrittenIsRefused) {
#ifndef _WIN32
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write any file";
    }
#endif
    const fs::path folder = fs::temp_directory_path() / ("deltaq-read-only-" + std::to_string(std::random_device()()));
    ASSERT_TRUE(fs::create_directory(folder));
    const fs::path map = folder / "m.svg";
    const std::string previous = "<svg>the previous map</svg>\n";
    std::ofstream(map, std::ios::binary) << previous;
    fs::permissions(map, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const test::Finished finished =
        test::RunDeltaq({"--sep", ",", "--map", map.string(), "NewN2Edit=1,5", "NewCO2Edit=2", "NewRoEdit=0,72"});
    std::ifstream file(map, std::ios::binary);
    const std::string contents{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    file.close();
    fs::permissions(map, fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(folder);

    EXPECT_EQ(finished.err, "deltaq: cannot write the map to '" + map.string() + "': Permission denied\n");
    EXPECT_EQ(finished.status, 73);
    EXPECT_TRUE(contents == previous) << "the file was changed";
}

}  // namespace
}  // namespace cli
