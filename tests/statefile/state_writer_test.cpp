#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "platform/file_lock.h"
#include "platform/process.h"
#include "plugin/state_writer.h"
#include "tests/config/config_world.h"

namespace {

namespace fs = std::filesystem;
namespace level = spdlog::level;

constexpr const char* kDeerKey = "3903658031";
constexpr const char* kWriteError =
    "Unable to write to file Brushwatch/state.ini! Check your file priviliges or configure a different output file.";

class StateWriter : public ConfigTest {
protected:
    // Settings, the given state file (none when null) and a started tree.
    void start(const char* state = nullptr) { started_ = startIn(folder, kTraceLevel, state); }

    IInfo& info(const char* key) { return *findInfo(started_.roots, key); }
    // A press on the info's row, and its save.
    void rotate(const char* key) {
        info(key).rotateQuality();
        started_.awaitSaves();
    }

    std::vector<std::string> brushwatchFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path() / "Brushwatch")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    StartedConfig started_;
};

TEST_F(StateWriter, RotationRewritesOnlyTheChangedLines) {
    start();
    const std::string before = folder.read(kStateFile);

    rotate(kDeerKey);

    std::string expected = before;
    const std::string line = std::string("\r\n") + kDeerKey + " = 4\r\n";
    expected.replace(expected.find(line), line.size(), std::string("\r\n") + kDeerKey + " = 5\r\n");
    EXPECT_EQ(folder.read(kStateFile), expected);
}

TEST_F(StateWriter, SignatureIsWrittenOnlyWhenTheFileHadOne) {
    struct Case {
        const char* name;
        std::string state;
        std::string start;  // what the rewritten file begins with
    };
    const Case cases[]{
        {"with signature", "\xEF\xBB\xBF[CATEGORY_RARITY]\r\nCA_BIRD = 3\r\n",
         "\xEF\xBB\xBF[CATEGORY_RARITY]\r\nCA_BIRD = 3\r\n"},
        {"without signature", "[CATEGORY_RARITY]\nCA_BIRD = 3\n", "[CATEGORY_RARITY]\r\nCA_BIRD = 3\r\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder rowFolder;

        startIn(rowFolder, kTraceLevel, row.state.c_str());

        EXPECT_EQ(rowFolder.read(kStateFile).rfind(row.start, 0), 0u) << rowFolder.read(kStateFile);
    }
}

TEST_F(StateWriter, ReadOnlyStateFileStaysUnchangedAndTheChoiceStaysInMemory) {
    start();
    fs::permissions(kStateFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = folder.read(kStateFile);

    rotate(kDeerKey);
    rotate(kDeerKey);

    EXPECT_EQ(countLogged(level::err, kWriteError), 2u);
    EXPECT_EQ(folder.read(kStateFile), before);
    EXPECT_EQ(info(kDeerKey).getQualityFilter().value(), 6);
    EXPECT_EQ(brushwatchFolder(), (std::vector<std::string>{"Brushwatch.ini", "Langs", "state.ini", "state.ini.lock"}));
}

// A file that is there but cannot be read (locked by another program, say)
// must never be replaced by one that lacks its saved choices.
TEST_F(StateWriter, UnreadableStateFileSurvivesStartUpAndRotations) {
    const std::string saved = "[CATEGORY_RARITY]\r\nCA_BIRD = 3\r\n\r\n[ANIMAL_RARITY]\r\n3903658031 = 1\r\n";
    fileFaults().unreadableFile = kStateFile;
    start(saved.c_str());

    EXPECT_EQ(info("CA_BIRD").getQualityFilter().value(), 8) << "defaults for this run";
    EXPECT_TRUE(logged(level::err,
                       "Savefile Brushwatch/state.ini exists but cannot be read (Permission denied). "
                       "Using default filters for this run and leaving the file untouched."));
    rotate("CA_FISH");
    EXPECT_EQ(countLogged(level::err,
                          "Savefile Brushwatch/state.ini exists but cannot be read (Permission denied). "
                          "Leaving it untouched; the changed filters are kept in memory only."),
              2u)
        << "once at start-up, once for the rotation";
    EXPECT_EQ(folder.read(kStateFile), saved);

    fileFaults().unreadableFile.clear();
    rotate("CA_FISH");

    const std::string written = folder.read(kStateFile);
    EXPECT_NE(written.find("CA_BIRD = 3\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("3903658031 = 1\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("CA_FISH = 1\r\n"), std::string::npos) << written;
}

TEST_F(StateWriter, WriteFailingHalfWayLeavesTheOldFileWhole) {
    start();
    const std::string before = folder.read(kStateFile);
    fileFaults().writableBytes = 100;

    rotate(kDeerKey);

    EXPECT_TRUE(logged(level::err, kWriteError));
    EXPECT_EQ(folder.read(kStateFile), before);
    EXPECT_EQ(brushwatchFolder(), (std::vector<std::string>{"Brushwatch.ini", "Langs", "state.ini", "state.ini.lock"}))
        << "no temporary file is left behind";
    EXPECT_EQ(info(kDeerKey).getQualityFilter().value(), 5);
}

// A power cut must find the old file or the new one whole: the new one is on
// the disk before it takes the old one's place, and a disk that cannot take
// it leaves the old one in place.
TEST_F(StateWriter, NewFileIsOnTheDiskBeforeItReplacesTheOldOne) {
    start();
    const std::string before = folder.read(kStateFile);
    fileFaults().recordSteps = true;
    fileFaults().syncFails = true;

    rotate(kDeerKey);

    EXPECT_EQ(fileFaults().steps, (std::vector<std::string>{"write", "sync file"}));
    EXPECT_EQ(folder.read(kStateFile), before);
    EXPECT_TRUE(logged(level::err, kWriteError));
    EXPECT_EQ(countLogged(level::info, "Successfully wrote to savefile."), 1u) << "only the start-up's save succeeded";

    fileFaults().steps.clear();
    fileFaults().syncFails = false;
    rotate(kDeerKey);

    EXPECT_EQ(fileFaults().steps, (std::vector<std::string>{"write", "sync file", "replace state.ini", "sync folder"}));
    EXPECT_NE(folder.read(kStateFile).find(std::string(kDeerKey) + " = 6\r\n"), std::string::npos);
}

// Folders made for the state file are on the disk in their parents before
// the file in them is, so that a power cut cannot lose a file logged as saved.
TEST_F(StateWriter, NewFoldersAreOnTheDiskBeforeTheFileInThem) {
    writeSettings("logLevel = trace\r\nstateFilePath = Saves/Deep/state.ini\r\n");
    fileFaults().recordSteps = true;
    IniOptions options(kSettingsFile);
    ::StateWriter writer(options);

    const auto roots = loadInfos(options, writer);
    writer.awaitSaves();

    EXPECT_EQ(fileFaults().steps, (std::vector<std::string>{"sync folder", "sync folder", "write", "sync file",
                                                            "replace state.ini", "sync folder"}));
}

// Wine and Proton give the game the same process id in every session, so a
// killed session's temporary file may name this very process: the start,
// which holds the lock, removes it all the same.
TEST_F(StateWriter, StartRemovesLeftoversWhateverProcessTheyName) {
    writeSettings();
    const std::string self = std::to_string(currentProcessId());
    for (const std::string& name :
         {"state.ini." + self + "-12.tmp", std::string("state.ini.4242-7.tmp"), "state.ini." + self + "-3.old"}) {
        folder.write("Brushwatch/" + name, "[CATEGORY_RARITY]\r\nCA_BI");
    }
    folder.write("Brushwatch/state.ini.mine", "the player's own");

    start();

    EXPECT_EQ(brushwatchFolder(), (std::vector<std::string>{"Brushwatch.ini", "Langs", "state.ini", "state.ini.lock",
                                                            "state.ini.mine"}));
}

// A lock file the player made read-only still serves as a lock.
TEST_F(StateWriter, ReadOnlyLockFileStillLocks) {
    start();
    fs::permissions("Brushwatch/state.ini.lock", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    rotate(kDeerKey);

    EXPECT_NE(folder.read(kStateFile).find(std::string(kDeerKey) + " = 5\r\n"), std::string::npos);
    EXPECT_FALSE(logged(level::err, kWriteError));
}

// Another copy that holds the lock for long (a hung game): the saves wait,
// the log says so once, and the last choice is saved when the lock is free.
TEST_F(StateWriter, SavesThatWaitForAnotherCopyAreLoggedOnce) {
    constexpr const char* kWaiting =
        "Savefile Brushwatch/state.ini is locked by another copy of the game; saves wait until that copy lets go of it";
    start();
    {
        std::error_code error;
        const FileLock otherCopy = FileLock::tryLock("Brushwatch/state.ini.lock", error);
        ASSERT_TRUE(otherCopy.held()) << error.message();
        info(kDeerKey).rotateQuality();
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!logged(level::warn, kWaiting) && std::chrono::steady_clock::now() < giveUpAt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        for (int press = 0; press < 3; ++press) {
            info(kDeerKey).rotateQuality();
        }
    }
    started_.awaitSaves();

    EXPECT_EQ(countLogged(level::warn, kWaiting), 1u);
    EXPECT_NE(folder.read(kStateFile).find(std::string(kDeerKey) + " = 0\r\n"), std::string::npos);
}

// An error thrown inside a save (memory running out, say) ends neither the
// writer's thread nor the game, and the choice is saved with the next one.
TEST_F(StateWriter, ErrorThrownInASaveIsLoggedAndItsChoiceSavedNextTime) {
    start();
    fileFaults().syncThrows = true;

    rotate(kDeerKey);

    EXPECT_TRUE(logged(level::err, "Savefile write failed: std::bad_alloc"));
    fileFaults().syncThrows = false;
    rotate("CA_FISH");
    const std::string written = folder.read(kStateFile);
    EXPECT_NE(written.find(std::string(kDeerKey) + " = 5\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("CA_FISH = 0\r\n"), std::string::npos) << written;
}

// At the script's stop, every change handed over is saved before the writer goes.
TEST_F(StateWriter, StopSavesEveryChangeStillPending) {
    FilterSnapshot chosen;
    {
        const StartedConfig game = startIn(folder);
        for (const char* key : {"CA_FISH", kDeerKey, "CA_FISH", "CA_REPTILE", kDeerKey}) {
            findInfo(game.roots, key)->rotateQuality();
        }
        chosen = snapshotOf(game.roots);
    }
    EXPECT_EQ(savedFilters(kStateFile, chosen), chosen);
}

// Another copy that holds the lock from before the start past the stop's
// bound: the saves are given up, and the log says once which filters they
// held, the player's own first and none cut off.
TEST_F(StateWriter, StopThatCannotGetTheLockSaysWhatWasNotSaved) {
    writeSettings();
    std::error_code error;
    const FileLock otherCopy = FileLock::tryLock("Brushwatch/state.ini.lock", error);
    ASSERT_TRUE(otherCopy.held()) << error.message();
    {
        IniOptions options(kSettingsFile);
        ::StateWriter writer(options);
        const auto roots = loadInfos(options, writer);
        findInfo(roots, "CA_FISH")->rotateQuality();
    }
    EXPECT_FALSE(folder.exists(kStateFile));
    std::vector<std::string> abandoned;
    for (const LogLine& line : log.lines()) {
        if (line.text.find("abandoned") != std::string::npos) {
            abandoned.push_back(line.text);
        }
    }
    ASSERT_EQ(abandoned.size(), 1u);
    const std::string& line = abandoned[0];
    EXPECT_TRUE(line.starts_with("The save to savefile Brushwatch/state.ini was abandoned: it did not finish in time "
                                 "when Brushwatch stopped. Filters it held: CATEGORY_RARITY/CA_FISH = 0; "))
        << line;
    EXPECT_GT(line.find("CATEGORY_RARITY/CA_BIRD = 8"), line.rfind(" = 0;")) << "the fish's subtree first";
    EXPECT_EQ(std::ranges::count(line, ';'), 303) << "every entry of the tree, once";
}

// A directory in the way of the state file's own is a failed write, not the
// end of the plug-in.
TEST_F(StateWriter, StateDirectoryThatCannotBeMadeIsAFailedWrite) {
    writeSettings("logLevel = trace\r\nstateFilePath = Blocked/deep/state.ini\r\n");
    folder.write("Blocked", "a file, not a directory");
    IniOptions options(kSettingsFile);
    ::StateWriter writer(options);

    const auto roots = loadInfos(options, writer);
    writer.awaitSaves();

    EXPECT_EQ(roots.size(), 5u);
    EXPECT_TRUE(logged(level::err,
                       "Unable to write to file Blocked/deep/state.ini! Check your file priviliges or "
                       "configure a different output file."));
    EXPECT_EQ(folder.read("Blocked"), "a file, not a directory");
}

}  // namespace
