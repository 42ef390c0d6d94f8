#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "tests/config/config_world.h"

namespace {

namespace fs = std::filesystem;
namespace level = spdlog::level;

constexpr const char* kAnimalKey = "3903658031";
constexpr const char* kWriteError =
    "Unable to write to file Brushwatch/state.ini! Check your file priviliges or configure a different output file.";

class StateWriter : public ConfigTest {
protected:
    // Settings, the given state file (none when null) and a started tree.
    void start(const char* state = nullptr) { started_ = startIn(folder, kTraceLevel, state); }

    IInfo& info(const char* key) { return *findInfo(started_.roots, key); }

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

    info(kAnimalKey).rotateQuality();

    std::string expected = before;
    const std::string line = std::string("\r\n") + kAnimalKey + " = 4\r\n";
    expected.replace(expected.find(line), line.size(), std::string("\r\n") + kAnimalKey + " = 5\r\n");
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

    info(kAnimalKey).rotateQuality();
    info(kAnimalKey).rotateQuality();

    EXPECT_EQ(countLogged(level::err, kWriteError), 2u);
    EXPECT_EQ(folder.read(kStateFile), before);
    EXPECT_EQ(info(kAnimalKey).getQualityFilter().value(), 6);
    EXPECT_EQ(brushwatchFolder(), (std::vector<std::string>{"Brushwatch.ini", "Langs", "state.ini"}));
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
    info("CA_FISH").rotateQuality();
    EXPECT_EQ(countLogged(level::err,
                          "Savefile Brushwatch/state.ini exists but cannot be read (Permission denied). "
                          "Leaving it untouched; the changed filters are kept in memory only."),
              2u)
        << "once at start-up, once for the rotation";
    EXPECT_EQ(folder.read(kStateFile), saved);

    fileFaults().unreadableFile.clear();
    info("CA_FISH").rotateQuality();

    const std::string written = folder.read(kStateFile);
    EXPECT_NE(written.find("CA_BIRD = 3\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("3903658031 = 1\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("CA_FISH = 1\r\n"), std::string::npos) << written;
}

TEST_F(StateWriter, WriteFailingHalfWayLeavesTheOldFileWhole) {
    start();
    const std::string before = folder.read(kStateFile);
    fileFaults().writableBytes = 100;

    info(kAnimalKey).rotateQuality();

    EXPECT_TRUE(logged(level::err, kWriteError));
    EXPECT_EQ(folder.read(kStateFile), before);
    EXPECT_EQ(brushwatchFolder(), (std::vector<std::string>{"Brushwatch.ini", "Langs", "state.ini"}))
        << "no temporary file is left behind";
    EXPECT_EQ(info(kAnimalKey).getQualityFilter().value(), 5);
}

// A directory in the way of the state file's own is a failed write, not the
// end of the plug-in.
TEST_F(StateWriter, StateDirectoryThatCannotBeMadeIsAFailedWrite) {
    writeSettings("logLevel = trace\r\nstateFilePath = Blocked/deep/state.ini\r\n");
    folder.write("Blocked", "a file, not a directory");
    IniOptions options(kSettingsFile);

    const auto roots = loadInfos(options);

    EXPECT_EQ(roots.size(), 5u);
    EXPECT_TRUE(logged(level::err,
                       "Unable to write to file Blocked/deep/state.ini! Check your file priviliges or "
                       "configure a different output file."));
    EXPECT_EQ(folder.read("Blocked"), "a file, not a directory");
}

}  // namespace
