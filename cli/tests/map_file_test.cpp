// deltaq --map replaces its file whole or not at all. POSIX only: a file-size limit stands in for a
// full disk, needing no mount and no privilege.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include "run_deltaq.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// While it lives, the processes started write no file beyond `bytes`: a write that would fails with
// EFBIG, as on a full disk, and SIGXFSZ is ignored so that the failure is reported, not fatal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*previousHandler_)(int);
    rlimit saved_{};
};

// A folder of its own for one case, removed with everything in it.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "deltaq-map-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) == nullptr ? fs::path() : fs::path(pattern);
    }
    ~Folder() { fs::remove_all(path_); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& Path() const { return path_; }

    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    fs::path path_;
};

std::string ContentsOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

const std::string kPreviousMap = "<svg>the previous map</svg>\n";

// What stands at the map's path before the run.
enum class Before {
    Nothing,
    PreviousMap,   // kPreviousMap, readable by its owner and group only
    LinkToDevice,  // a symbolic link to /dev/full, which fails every write for want of space
};

TEST(MapFile, ReplacedWholeOrNotAtAll) {
    struct Case {
        const char* what;
        Before before;
        std::optional<rlim_t> sizeLimit;  // a full disk
        const char* reason;               // why the map could not be written; none when it was
    };
    const Case kCases[] = {
        {"a new map", Before::Nothing, std::nullopt, nullptr},
        {"a map over a previous one keeps its permissions", Before::PreviousMap, std::nullopt, nullptr},
        {"a new map on a full disk leaves nothing behind", Before::Nothing, 4096, "File too large"},
        {"a full disk leaves the previous map as it was", Before::PreviousMap, 4096, "File too large"},
        {"a link to a device is written through, not replaced", Before::LinkToDevice, std::nullopt,
         "No space left on device"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Folder folder;
        ASSERT_FALSE(folder.Path().empty());
        const fs::path map = folder.Path() / "m.svg";
        if (c.before == Before::PreviousMap) {
            std::ofstream(map, std::ios::binary) << kPreviousMap;
            fs::permissions(map, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        } else if (c.before == Before::LinkToDevice) {
            fs::create_symlink("/dev/full", map);
        }

        std::optional<FileSizeLimit> limit;
        if (c.sizeLimit) {
            limit.emplace(*c.sizeLimit);
        }
        const test::Finished finished =
            test::RunDeltaq({"--sep", ",", "--map", map.string(), "NewN2Edit=1,5", "NewCO2Edit=2", "NewRoEdit=0,72"});
        limit.reset();

        const std::set<std::string> left = folder.Names();
        if (c.reason == nullptr) {
            EXPECT_EQ(finished.err, "");
            EXPECT_EQ(finished.status, 0);
            EXPECT_EQ(left, std::set<std::string>{"m.svg"});
            EXPECT_TRUE(ContentsOf(map).ends_with("</svg>\n"));
            const mode_t expected = c.before == Before::PreviousMap ? 0640 : 0666 & ~CurrentUmask();
            struct stat status {};
            ASSERT_EQ(stat(map.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, expected);
            continue;
        }
        EXPECT_EQ(finished.err, "deltaq: cannot write the map to '" + map.string() + "': " + c.reason + "\n");
        EXPECT_EQ(finished.status, 73);
        EXPECT_EQ(left, c.before == Before::Nothing ? std::set<std::string>{} : std::set<std::string>{"m.svg"});
        if (c.before == Before::PreviousMap) {
            EXPECT_TRUE(ContentsOf(map) == kPreviousMap) << "the previous map was changed";
        }
        if (c.before == Before::LinkToDevice) {
            EXPECT_TRUE(fs::is_symlink(map));
            EXPECT_TRUE(fs::is_character_file("/dev/full"));
        }
    }
}

}  // namespace
}  // namespace cli
