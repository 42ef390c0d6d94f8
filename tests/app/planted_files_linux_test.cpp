// Files that another user, or bad luck, plants where the plug-in writes:
// neither may stop the plug-in or steer a write to a file of their choosing.
// Linux only: a FIFO, a link owned by another user and a process that acts
// as another user need POSIX calls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "plugin/state_writer.h"
#include "tests/config/config_world.h"
#include "tests/app/reliability_world.h"
#include "tests/support/child_process.h"
#include "tests/support/simulated_game.h"

namespace {

namespace fs = std::filesystem;

// A user of no account, who owns nothing in the game folder.
constexpr uid_t kOtherUser = 4242;

// Turns a start-up that hangs into a failure instead of a stuck test run.
class Deadline {
public:
    explicit Deadline(unsigned seconds) { alarm(seconds); }
    ~Deadline() { alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

TEST(PlantedFiles, PipeAtTheLogFileDoesNotHoldStartUp) {
    const LogCapture log;
    SimulatedGame game;
    game.folder().writeMinimalSettings();
    ASSERT_EQ(mkfifo("Brushwatch/log.txt", 0600), 0);
    const Deadline deadline(60);

    ASSERT_TRUE(game.runFrames(2)) << game.host().scriptError();

    EXPECT_TRUE(std::ranges::count(log.lines(), LogLine{spdlog::level::info, "Initialization finished"}));
    EXPECT_EQ(fs::status("Brushwatch/log.txt").type(), fs::file_type::fifo);
}

class PlantedStateLink : public ConfigTest {};

// A link that another user planted where the state file is, at a folder on
// its way, or further down a chain of the player's own links, would steer
// every save to a file of the planter's choosing.
TEST_F(PlantedStateLink, LinkAnotherUserMadeIsNotFollowed) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make a link owned by another user";
    }
    struct Planted {
        const char* name;
        const char* stateFile;  // as configured
        const char* link;       // planted here, owned by another user
        const char* target;     // where it leads
        const char* victim;     // the file it would have the plug-in overwrite
        const char* problem;
        const char* ownLink = nullptr;  // the player's own link at the state file, leading to `link`
    };
    const Planted rows[]{
        {"at the state file", "Brushwatch/state.ini", kStateFile, "../victim.ini", "victim.ini",
         "it is a symbolic link that another user made"},
        {"at a folder on its way", "Shared/Saves/state.ini", "Shared/Saves", "../Other", "Other/state.ini",
         "its folder Shared/Saves is a symbolic link or junction that another user made"},
        {"at the second link of a chain", "Brushwatch/state.ini", "Mine/state.ini", "../victim.ini", "victim.ini",
         "it is a symbolic link that another user made", "../Mine/state.ini"},
    };
    for (const Planted& row : rows) {
        SCOPED_TRACE(row.name);
        GameFolder rowFolder;
        log.clear();
        writeSettingsIn(rowFolder, std::string(kTraceLevel) + "stateFilePath = " + row.stateFile + "\r\n");
        const std::string victim = "[CATEGORY_RARITY]\r\nCA_BIRD = 3\r\n";
        rowFolder.write(row.victim, victim);
        fs::create_directories(fs::path(row.link).parent_path());
        fs::create_symlink(row.target, row.link);
        ASSERT_EQ(lchown(row.link, kOtherUser, kOtherUser), 0);
        if (row.ownLink != nullptr) {
            fs::create_symlink(row.ownLink, kStateFile);
        }
        const std::string notWritten = std::string("Savefile ") + row.stateFile + " is not written: " + row.problem;
        {
            StartedConfig game = startIn(rowFolder, std::string(kTraceLevel) + "stateFilePath = " + row.stateFile + "\r\n");
            findInfo(game.roots, "CA_FISH")->rotateQuality();
            game.awaitSaves();
            EXPECT_EQ(countLogged(spdlog::level::err, notWritten), 2u) << notWritten << ": at start-up and at the rotation";
        }

        EXPECT_EQ(rowFolder.read(row.victim), victim);
        EXPECT_TRUE(fs::is_symlink(row.link));
        EXPECT_TRUE(logged(spdlog::level::err, std::string("Unable to write to file ") + row.stateFile +
                                                   "! Check your file priviliges or configure a different output "
                                                   "file."));
    }
}

// Child: the game as kOtherUser; rotates the birds and saves.
int saveAsAnotherUser(const std::vector<std::string>&) {
    if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0) {
        return 3;
    }
    reliability::quietLog();
    IniOptions options(kSettingsFile);
    StateWriter writer(options);
    const auto roots = loadInfos(options, writer);
    roots.front()->rotateQuality();
    writer.awaitSaves();
    return 0;
}
const ChildRole kSaveAsAnotherUser("save-as-another-user", saveAsAnotherUser);

// A lock file that the player may read but not write, as one another user
// left there is, still serves as the lock: every save would fail otherwise.
TEST(PlantedLockFile, LockFileThisUserMayOnlyReadStillLocks) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can start a process of another user";
    }
    GameFolder folder;
    writeSettingsIn(folder);
    folder.write("Brushwatch/state.ini.lock", "");
    ASSERT_EQ(chmod("Brushwatch/state.ini.lock", 0644), 0);
    for (const fs::path& shared : {folder.path(), folder.path() / "Brushwatch"}) {
        fs::permissions(shared, fs::perms::all);
    }

    ChildProcess player("save-as-another-user", {});

    EXPECT_EQ(player.wait(), 0);
    const StateFileReading reading = readStateFile(kStateFile);
    ASSERT_TRUE(reading.problems.empty()) << reading.problems.front();
    EXPECT_EQ(reading.filters.at("CATEGORY_RARITY/CA_BIRD"), 0);
    struct stat lock {};
    ASSERT_EQ(stat("Brushwatch/state.ini.lock", &lock), 0);
    EXPECT_EQ(lock.st_uid, 0u) << "the other user's lock file stays theirs";
}

}  // namespace
