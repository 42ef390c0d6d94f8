// A game folder the player may not write to, as an install under Program
// Files is: the log and the choices go to the user's own folder, the player
// is told where, and the choices are there at the next start. A state file
// the player named stays where it is named, and its failed saves are shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "config/log_file.h"
#include "menu/screen_notices.h"
#include "tests/app/reliability_world.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/file_faults.h"
#include "tests/support/filter_snapshot.h"
#include "tests/support/simulated_game.h"
#include "tests/support/test_environment.h"

namespace {

namespace fs = std::filesystem;
using reliability::addBullfrog;

constexpr const char* kBirdsFive = "[CATEGORY_RARITY]\r\nCA_BIRD = 5\r\n";

struct Install {
    const char* name;
    const char* general;                    // GENERAL section of the settings
    std::function<void(GameFolder&)> lock;  // keeps the game folder from taking the files, from before the start
    bool logMoved;
    bool stateMoved;
    std::function<std::string(const GameFolder&)> notice;  // the notice of the first frame
    bool saved;  // the choice is there at the next start
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        lines.push_back(line.substr(line.find("] ") + 2));  // without the time stamp
    }
    return lines;
}

TEST(UnwritableGameFolder, FilesGoWhereTheyCanBeWrittenAndThePlayerIsToldWhere) {
    const Install installs[] = {
        {"a game folder that takes no file", "logLevel = info\r\n",
         [](GameFolder&) { fileFaults().unwritableFolder = "Brushwatch"; }, true, true,
         [](const GameFolder& folder) {
             return "Brushwatch saves your choices and its log in " + utf8Text(folder.userFiles()) +
                    " (game folder: folder not writable)";
         },
         true},
        {"a read-only state file", "logLevel = info\r\n",
         [](GameFolder& folder) {
             // Saved in an earlier session: some systems tell file times apart by the second only.
             folder.write(kStateFile, kBirdsFive);
             fs::last_write_time(kStateFile, fs::file_time_type::clock::now() - std::chrono::hours(1));
             fs::permissions(kStateFile, fs::perms::all, fs::perm_options::remove);
         },
         false, true,
         [](const GameFolder& folder) {
             return "Brushwatch saves your choices in " + utf8Text(folder.userFiles() / "state.ini") +
                    " (game folder: read-only file)";
         },
         true},
        {"a state file of the player's in a folder that takes no file",
         "logLevel = info\r\nstateFilePath = Saves/state.ini\r\n",
         [](GameFolder& folder) {
             folder.write("Saves/notes.txt", "");
             fileFaults().unwritableFolder = "Saves";
         },
         false, false,
         [](const GameFolder&) {
             return pointingToLog("Brushwatch cannot save your choices (folder not writable)", kLogFile);
         },
         false},
    };
    for (const Install& install : installs) {
        SCOPED_TRACE(install.name);
        SimulatedGame game;
        GameFolder& folder = game.folder();
        folder.write(kSettingsFile, reliability::settingsWith(install.general));
        folder.write(kEnglishFile, "[GENERAL]\r\nLOCALE = en\r\n");
        install.lock(folder);
        const std::string gameStateBefore = folder.read(kStateFile);
        const fs::path userLog = folder.userFiles() / "log.txt";
        const fs::path userState = folder.userFiles() / "state.ini";

        // The amphibians lead the root menu: one Enter sets them to none, and the frog loses its blip.
        int32_t frog = addBullfrog(game.world());
        ASSERT_TRUE(game.runFrames(1)) << game.host().scriptError();
        // The start hands its save to the writer's thread: a failure of it shows from the frame after it.
        game.awaitSaves();
        ASSERT_TRUE(game.runFrames(1)) << game.host().scriptError();
        const std::vector<std::string> shown = drawnTexts(game.host());
        game.tapKey(reliability::kMenuKey);
        ASSERT_TRUE(game.runFrames(1));
        game.tapKey(reliability::kSelectKey);
        ASSERT_TRUE(game.runFrames(1));
        game.awaitSaves();
        ASSERT_FALSE(reliability::hasBlip(game.world(), frog));
        game.restart();
        frog = addBullfrog(game.world());
        ASSERT_TRUE(game.runFrames(1)) << game.host().scriptError();
        const bool frogTrackedAfterRestart = reliability::hasBlip(game.world(), frog);
        game.host().stopScript();
        fileFaults() = {};
        std::error_code noStateFile;
        fs::permissions(kStateFile, fs::perms::owner_write, fs::perm_options::add, noStateFile);

        EXPECT_EQ(std::ranges::count(shown, install.notice(folder)), 1);
        EXPECT_EQ(frogTrackedAfterRestart, !install.saved);
        const std::vector<std::string> log = linesOf(folder.read(install.logMoved ? userLog : fs::path(kLogFile)));
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[0], "[info] Brushwatch starting - log initialized");
        if (install.logMoved) {
            EXPECT_EQ(log[2], "[warning] Log file Brushwatch/log.txt cannot be written (folder not writable), so "
                              "Brushwatch writes its log to " +
                                  utf8Text(userLog));
            EXPECT_FALSE(folder.exists(kLogFile));
        }
        EXPECT_EQ(fs::exists(userState), install.stateMoved);
        if (install.stateMoved) {
            EXPECT_EQ(folder.read(kStateFile), gameStateBefore) << "the game folder's file is left as it was";
            const StateFileReading saved = readStateFile(userState);
            EXPECT_EQ(saved.filters.at("CATEGORY_RARITY/CA_AMPHIBIAN"), 0);
            if (!gameStateBefore.empty()) {
                EXPECT_EQ(saved.filters.at("CATEGORY_RARITY/CA_BIRD"), 5) << "the earlier choices go along";
            }
        }
        if (!install.logMoved && !install.stateMoved) {
            EXPECT_FALSE(fs::exists(folder.userFiles()));
        }
    }
}

}  // namespace
