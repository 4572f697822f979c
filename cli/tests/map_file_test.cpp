// deltaq --map replaces its file whole or not at all, and keeps what the file was. POSIX only: a
// file-size limit stands in for a full disk, needing no mount and no privilege; the cases of other
// users and of mounts need the superuser and are skipped without.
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

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "run_deltaq.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// While it lives, the processes started write no file beyond `bytes`: a write that would fails with
// EFBIG, as on a full disk, or ends the writer by SIGXFSZ, left at its default action as in a shell.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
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

const std::vector<std::string> kMapCase = {"--sep", ",", "NewN2Edit=1,5", "NewCO2Edit=2",
                                                      "NewRoEdit=0,72"};

test::Finished RunDeltaqWithMap(const fs::path& map, const std::vector<std::string>& environment = {"LC_ALL=C.UTF-8"}) {
    std::vector<std::string> arguments = kMapCase;
    arguments.insert(arguments.end(), {"--map", map.string()});
    return test::RunDeltaqWithEnvironment(environment, arguments);
}

void WritePreviousMap(const fs::path& path) {
    std::ofstream(path, std::ios::binary) << kPreviousMap;
}

bool IsNewMap(const std::string& contents) {
    return contents.starts_with("<?xml") && contents.ends_with("</svg>\n");
}

// What stands at the map's path before the run.
enum class Before {
    Nothing,
    PreviousMap,        // kPreviousMap, readable by its owner and group only
    LinkToPreviousMap,  // a symbolic link to such a map, previous.svg, in the same folder
    LinkToDevice,       // a symbolic link to /dev/full, which fails every write for want of space
};

TEST(MapFile, ReplacedWholeOrNotAtAll) {
    // The longest name a Linux file system takes, too long for its name with the temporary file's ending.
    const std::string kLongestName = std::string(251, 'a') + ".svg";
    struct Case {
        const char* what;
        Before before;
        std::optional<rlim_t> sizeLimit;  // a full disk
        const char* reason;               // why the map could not be written; none when it was
        std::string name = "m.svg";
    };
    const Case kCases[] = {
        {"a new map", Before::Nothing, std::nullopt, nullptr},
        {"a map over a previous one keeps its permissions", Before::PreviousMap, std::nullopt, nullptr},
        {"a new map of the longest name", Before::Nothing, std::nullopt, nullptr, kLongestName},
        {"a map over a previous one of the longest name", Before::PreviousMap, std::nullopt, nullptr, kLongestName},
        {"a new map on a full disk leaves nothing behind", Before::Nothing, 4096, "File too large"},
        {"a full disk leaves the previous map as it was", Before::PreviousMap, 4096, "File too large"},
        {"a link keeps leading to the map, which is replaced", Before::LinkToPreviousMap, std::nullopt, nullptr},
        {"a full disk leaves the map a link leads to as it was", Before::LinkToPreviousMap, 4096, "File too large"},
        {"a link to a device is written through, not replaced", Before::LinkToDevice, std::nullopt,
         "No space left on device"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Folder folder;
        ASSERT_FALSE(folder.Path().empty());
        const fs::path map = folder.Path() / c.name;
        const fs::path previous = c.before == Before::LinkToPreviousMap ? folder.Path() / "previous.svg" : map;
        if (c.before == Before::PreviousMap || c.before == Before::LinkToPreviousMap) {
            WritePreviousMap(previous);
            fs::permissions(previous, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
        if (c.before == Before::LinkToPreviousMap) {
            fs::create_symlink("previous.svg", map);
        } else if (c.before == Before::LinkToDevice) {
            fs::create_symlink("/dev/full", map);
        }
        const std::set<std::string> before = folder.Names();

        std::optional<FileSizeLimit> limit;
        if (c.sizeLimit) {
            limit.emplace(*c.sizeLimit);
        }
        const test::Finished finished = RunDeltaqWithMap(map);
        limit.reset();

        const std::set<std::string> left = folder.Names();
        if (c.before == Before::LinkToPreviousMap || c.before == Before::LinkToDevice) {
            EXPECT_TRUE(fs::is_symlink(map));
        }
        if (c.reason == nullptr) {
            EXPECT_EQ(finished.err, "");
            EXPECT_EQ(finished.status, 0);
            std::set<std::string> expected = before;
            expected.insert(c.name);
            EXPECT_EQ(left, expected);
            EXPECT_TRUE(IsNewMap(ContentsOf(previous)));
            const mode_t mode = c.before == Before::Nothing ? 0666 & ~CurrentUmask() : 0640;
            struct stat status {};
            EXPECT_EQ(stat(previous.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 0777, mode);
            continue;
        }
        EXPECT_EQ(finished.err, "deltaq: cannot write the map to '" + map.string() + "': " + c.reason + "\n");
        EXPECT_EQ(finished.status, 73);
        EXPECT_EQ(left, before);
        if (c.before == Before::PreviousMap || c.before == Before::LinkToPreviousMap) {
            EXPECT_TRUE(ContentsOf(previous) == kPreviousMap) << "the previous map was changed";
        }
        if (c.before == Before::LinkToDevice) {
            EXPECT_TRUE(fs::is_character_file("/dev/full"));
        }
    }
}

// Only where deltaq itself is loaded as built: the sanitizer's runtime must come first, and an
// emulator's loader is not the one that would take the library.
#if !defined(__SANITIZE_ADDRESS__) && !defined(DELTAQ_UNDER_EMULATOR)
TEST(MapFile, ASignalWhileSavingLeavesThePreviousMapAlone) {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        const Folder folder;
        ASSERT_FALSE(folder.Path().empty());
        const fs::path map = folder.Path() / "m.svg";
        WritePreviousMap(map);

        const test::Finished finished =
            RunDeltaqWithMap(map, {"LC_ALL=C.UTF-8", "LD_PRELOAD=" DELTAQ_SIGNAL_ON_FSYNC,
                                   "DELTAQ_SIGNAL_ON_FSYNC=" + std::to_string(signal)});

        EXPECT_EQ(finished.status, -1) << "deltaq was not ended by the signal";
        EXPECT_EQ(folder.Names(), std::set<std::string>{"m.svg"});
        EXPECT_TRUE(ContentsOf(map) == kPreviousMap) << "the previous map was changed";
    }
}
#endif

// While it lives, this process and the programs it starts act as the user nobody, of the group
// nogroup alone; the superuser is taken back at its end.
class RunningAsNobody {
public:
    RunningAsNobody() {
        const passwd* nobody = getpwnam("nobody");
        const uid_t user = nobody != nullptr ? nobody->pw_uid : 65534;
        const gid_t group = nobody != nullptr ? nobody->pw_gid : 65534;
        if (setgroups(0, nullptr) != 0 || setresgid(group, group, 0) != 0 || setresuid(user, user, 0) != 0) {
            ADD_FAILURE() << "cannot become nobody";
        }
    }
    ~RunningAsNobody() {
        const gid_t root = 0;
        if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0 || setgroups(1, &root) != 0) {
            std::abort();  // every later test would run as nobody
        }
    }
    RunningAsNobody(const RunningAsNobody&) = delete;
    RunningAsNobody& operator=(const RunningAsNobody&) = delete;
};

struct Ownership {
    uid_t user;
    gid_t group;
    mode_t mode;
    bool operator==(const Ownership&) const = default;
};

Ownership OwnershipOf(const fs::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return {status.st_uid, status.st_gid, status.st_mode & 07777};
}

// A map is written wherever `echo > map` could write it, without changing whose it is: replaced
// where it can be given the same owner, group and mode, else rewritten in place, its old contents
// kept until the new ones are all there.
TEST(MapFile, KeepsTheOwnerOfTheFileOrRewritesItInPlace) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs the superuser to act as another user";
    }
    bool reachable = false;
    {
        const RunningAsNobody nobody;
        reachable = access(DELTAQ_EXECUTABLE, X_OK) == 0;
    }
    if (!reachable) {
        GTEST_SKIP() << "the user nobody cannot run " DELTAQ_EXECUTABLE ": a folder above it is closed to others";
    }
    const std::string kCannotRead =
        "the file can be neither replaced (Permission denied) nor read to be rewritten in place (Permission "
        "denied); make it readable, or write to a folder where you may create files";
    struct Case {
        const char* what;
        bool byNobody;       // deltaq runs as nobody, not as the superuser
        mode_t folderMode;   // of a folder of the superuser's
        bool nobodysFile;    // the map is nobody's, not the superuser's
        mode_t fileMode;
        std::optional<rlim_t> sizeLimit;
        const char* reason;  // why the map could not be written; none when it was
    };
    const Case kCases[] = {
        {"the superuser replacing another user's map", false, 0755, true, 0640, std::nullopt, nullptr},
        {"a map in a folder its user cannot write", true, 0755, false, 0666, std::nullopt, nullptr},
        {"another user's map in a sticky folder", true, 01777, false, 0666, std::nullopt, nullptr},
        {"a map rewritten in place on a full disk", true, 0755, false, 0666, 4096, "File too large"},
        {"a map that its user may write but not read", true, 0755, false, 0222, std::nullopt, kCannotRead.c_str()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Folder folder;
        ASSERT_FALSE(folder.Path().empty());
        const fs::path map = folder.Path() / "m.svg";
        WritePreviousMap(map);
        if (c.nobodysFile) {
            const passwd* nobody = getpwnam("nobody");
            ASSERT_NE(nobody, nullptr);
            ASSERT_EQ(chown(map.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        ASSERT_EQ(chmod(map.c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(folder.Path().c_str(), c.folderMode), 0);
        const Ownership before = OwnershipOf(map);

        std::optional<test::Finished> finished;
        {
            std::optional<RunningAsNobody> nobody;
            if (c.byNobody) {
                nobody.emplace();
            }
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) {
                limit.emplace(*c.sizeLimit);
            }
            finished = RunDeltaqWithMap(map);
        }

        EXPECT_EQ(folder.Names(), std::set<std::string>{"m.svg"});
        EXPECT_EQ(OwnershipOf(map), before);
        if (c.reason == nullptr) {
            EXPECT_EQ(finished->err, "");
            EXPECT_EQ(finished->status, 0);
            EXPECT_TRUE(IsNewMap(ContentsOf(map)));
        } else {
            EXPECT_EQ(finished->err, "deltaq: cannot write the map to '" + map.string() + "': " + c.reason + "\n");
            EXPECT_EQ(finished->status, 73);
            EXPECT_TRUE(ContentsOf(map) == kPreviousMap) << "the previous map was changed";
        }
    }
}

// A file mounted on the map's name cannot be renamed over: it is rewritten in place.
TEST(MapFile, AFileMountedOnItsNameIsRewrittenInPlace) {
    // The mount is made in a namespace of this process's own, unseen by the rest of the system.
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        GTEST_SKIP() << "needs the superuser, free to mount";
    }
    const Folder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path mounted = folder.Path() / "mounted.svg";
    const fs::path map = folder.Path() / "m.svg";
    WritePreviousMap(mounted);
    WritePreviousMap(map);
    ASSERT_EQ(mount(mounted.c_str(), map.c_str(), nullptr, MS_BIND, nullptr), 0);

    const test::Finished finished = RunDeltaqWithMap(map);
    umount(map.c_str());

    EXPECT_EQ(finished.err, "");
    EXPECT_EQ(finished.status, 0);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"m.svg", "mounted.svg"}));
    EXPECT_TRUE(IsNewMap(ContentsOf(mounted)));
}

}  // namespace
}  // namespace cli
