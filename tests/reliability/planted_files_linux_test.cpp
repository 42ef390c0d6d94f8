// Files that another user, or bad luck, plants where the plug-in writes:
// neither may stop the plug-in or steer a write to a file of their choosing.
// Linux only: a FIFO, and a link owned by another user, need POSIX calls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "tests/config/config_world.h"
#include "tests/reliability/reliability_world.h"
#include "tests/support/simulated_game.h"

namespace {

namespace fs = std::filesystem;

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

TEST_F(PlantedStateLink, LinkAnotherUserMadeIsNotFollowed) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make a link owned by another user";
    }
    writeSettings();
    const std::string victim = "[CATEGORY_RARITY]\r\nCA_BIRD = 3\r\n";
    folder.write("victim.ini", victim);
    fs::create_symlink("../victim.ini", kStateFile);
    constexpr uid_t kOtherUser = 4242;
    ASSERT_EQ(lchown(kStateFile, kOtherUser, kOtherUser), 0);
    {
        IniOptions options(kSettingsFile);
        const auto roots = loadInfos(options);
        findInfo(roots, "CA_FISH")->rotateQuality();
    }

    EXPECT_EQ(folder.read("victim.ini"), victim);
    EXPECT_TRUE(fs::is_symlink(kStateFile));
    const auto lines = log.lines();
    EXPECT_EQ(std::ranges::count(lines, LogLine{spdlog::level::err,
                                                 "Savefile Brushwatch/state.ini is not written: it is a symbolic "
                                                 "link that another user made"}),
              2)
        << "at start-up and at the rotation";
    EXPECT_TRUE(std::ranges::count(lines, LogLine{spdlog::level::err,
                                                   "Unable to write to file Brushwatch/state.ini! Check your file "
                                                   "priviliges or configure a different output file."}));
}

}  // namespace
