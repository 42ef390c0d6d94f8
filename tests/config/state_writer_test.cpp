#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "platform/file_lock.h"
#include "savefile/state_writer.h"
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

// Another copy that holds the lock past the stop's bound: the save is given
// up, and the log says which filters it held.
TEST_F(StateWriter, StopThatCannotGetTheLockSaysWhatWasNotSaved) {
    std::string before;
    {
        StartedConfig game = startIn(folder);
        before = folder.read(kStateFile);
        std::error_code error;
        const FileLock otherCopy = FileLock::tryLock("Brushwatch/state.ini.lock", error);
        ASSERT_TRUE(otherCopy.held()) << error.message();
        findInfo(game.roots, "CA_FISH")->rotateQuality();
        game.writer.reset();
    }
    EXPECT_EQ(folder.read(kStateFile), before);
    const auto lines = log.lines();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const LogLine& line) {
        return line.level == level::err && line.text.starts_with("The save to savefile Brushwatch/state.ini was "
                                                                 "abandoned") &&
               line.text.find("CATEGORY_RARITY/CA_FISH = 0") != std::string::npos;
    }));
}

// A directory in the way of the state file's own is a failed write, not the
// end of the plug-in.
TEST_F(StateWriter, StateDirectoryThatCannotBeMadeIsAFailedWrite) {
    writeSettings("logLevel = trace\r\nstateFilePath = Blocked/deep/state.ini\r\n");
    folder.write("Blocked", "a file, not a directory");
    IniOptions options(kSettingsFile);
    ::StateWriter writer(options);

    const auto roots = loadInfos(options, writer);

    EXPECT_EQ(roots.size(), 5u);
    EXPECT_TRUE(logged(level::err,
                       "Unable to write to file Blocked/deep/state.ini! Check your file priviliges or "
                       "configure a different output file."));
    EXPECT_EQ(folder.read("Blocked"), "a file, not a directory");
}

}  // namespace
