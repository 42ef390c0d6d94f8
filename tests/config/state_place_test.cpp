// Where the saved filters live when the game folder cannot take them: in the
// user's own folder. Whichever of the two places a start reads and saves to,
// no choice is left behind in the other, and the next start finds them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "files/ini_file.h"
#include "config/log_file.h"
#include "statefile/write_problem.h"
#include "tests/config/config_world.h"
#include "tests/support/test_environment.h"

namespace {

namespace fs = std::filesystem;

// Choices of two earlier runs, one kept in each place.
constexpr const char* kGameState = "[CATEGORY_RARITY]\r\nCA_BIRD = 3\r\n";
constexpr const char* kUserState = "[CATEGORY_RARITY]\r\nCA_BIRD = 6\r\n";
const FilterSnapshot kGameChoices{{"CATEGORY_RARITY/CA_BIRD", 3}};
const FilterSnapshot kUserChoices{{"CATEGORY_RARITY/CA_BIRD", 6}};
const FilterSnapshot kDefaultChoices{{"CATEGORY_RARITY/CA_BIRD", 8}};

enum class Place { Game, User };

// What keeps the game folder's state file from being written.
void readOnlyStateFile() { fs::permissions(kStateFile, fs::perms::all, fs::perm_options::remove); }
void noNewFileInTheGameFolder() { fileFaults().unwritableFolder = "Brushwatch"; }

struct PlaceCase {
    const char* name;
    std::optional<std::string> gameState;  // Brushwatch/state.ini before the start
    std::optional<std::string> userState;  // state.ini in the user's folder before the start
    Place writtenLast;                     // of the two, when both are there
    std::function<void()> lockGameFolder;  // for the whole of both starts
    FilterSnapshot mustRead;
    Place savedTo;
    std::optional<WriteProblem> moved;  // as the options say
};

std::string tooLargeState() {
    std::string state = kUserState;
    while (state.size() <= kMaxIniFileBytes) {
        state += "; padding " + std::to_string(state.size()) + "\r\n";
    }
    return state;
}

class StatePlace : public ConfigTest {
protected:
    // Writes `content` to `file` and dates it back by `age`.
    static void writeDated(const fs::path& file, const std::string& content, std::chrono::hours age) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        fs::last_write_time(file, fs::file_time_type::clock::now() - age);
    }
};

TEST_F(StatePlace, StartReadsTheChoicesWrittenLastAndSavesWhereItCanWrite) {
    const PlaceCase cases[] = {
        {"a game folder that takes the file, and no file of the user's: as ever", kGameState, std::nullopt,
         Place::Game, [] {}, kGameChoices, Place::Game, std::nullopt},
        {"a read-only state file: its choices go on in the user's folder", kGameState, std::nullopt, Place::Game,
         readOnlyStateFile, kGameChoices, Place::User, WriteProblem::ReadOnlyFile},
        {"a game folder that takes no file, on the first start", std::nullopt, std::nullopt, Place::Game,
         noNewFileInTheGameFolder, kDefaultChoices, Place::User, WriteProblem::FolderNotWritable},
        {"a game folder that takes no file, after earlier starts", kGameState, kUserState, Place::User,
         noNewFileInTheGameFolder, kUserChoices, Place::User, WriteProblem::FolderNotWritable},
        {"a game folder that takes no file, with a state file newer than the user's", kGameState, kUserState,
         Place::Game, noNewFileInTheGameFolder, kGameChoices, Place::User, WriteProblem::FolderNotWritable},
        {"a game folder that takes the file again, the user's written last", kGameState, kUserState, Place::User,
         [] {}, kUserChoices, Place::Game, std::nullopt},
        {"a game moved to a folder that takes the file, with none of its own", std::nullopt, kUserState,
         Place::User, [] {}, kUserChoices, Place::Game, std::nullopt},
        {"a game folder that takes the file, its own written last", kGameState, kUserState, Place::Game, [] {},
         kGameChoices, Place::Game, std::nullopt},
        {"the user's file written last, but too large to read", kGameState, tooLargeState(), Place::User, [] {},
         kGameChoices, Place::Game, std::nullopt},
    };
    for (const PlaceCase& row : cases) {
        SCOPED_TRACE(row.name);
        GameFolder rowFolder;
        writeSettingsIn(rowFolder);
        const fs::path userFile = rowFolder.userFiles() / "state.ini";
        const fs::path savedTo = row.savedTo == Place::Game ? fs::path(kStateFile) : userFile;
        const fs::path other = row.savedTo == Place::Game ? userFile : fs::path(kStateFile);
        if (row.gameState) {
            writeDated(kStateFile, *row.gameState, std::chrono::hours(row.writtenLast == Place::Game ? 1 : 2));
        }
        if (row.userState) {
            writeDated(userFile, *row.userState, std::chrono::hours(row.writtenLast == Place::User ? 1 : 2));
        }
        const std::string otherBefore = rowFolder.read(other);
        row.lockGameFolder();

        FilterSnapshot chosen;
        {
            StartedConfig game = startIn(rowFolder);
            EXPECT_EQ(game.options->stateFile(), savedTo);
            EXPECT_EQ(game.options->stateMovedFor(), row.moved);
            for (const auto& [key, value] : row.mustRead) {
                EXPECT_EQ(snapshotOf(game.roots).at(key), value) << key;
            }
            findInfo(game.roots, "CA_FISH")->rotateQuality();
            game.awaitSaves();
            chosen = snapshotOf(game.roots);
        }
        StartedConfig next = startIn(rowFolder);
        const std::string otherAfter = rowFolder.read(other);
        fileFaults() = {};
        std::error_code noStateFile;
        fs::permissions(kStateFile, fs::perms::owner_write, fs::perm_options::add, noStateFile);

        EXPECT_EQ(snapshotOf(next.roots), chosen) << "the next start finds every choice";
        EXPECT_EQ(savedFilters(savedTo, chosen), chosen);
        EXPECT_EQ(otherAfter, otherBefore) << "the other place is left as it was";
        if (!row.userState && row.savedTo == Place::Game) {
            EXPECT_FALSE(fs::exists(rowFolder.userFiles())) << "nothing is written to the user's folder";
        }
    }
}

// The player's own stateFilePath is used as written, even where nothing can
// be written; the log file, wherever it went, is never taken for it.
TEST_F(StatePlace, NamedStateFileIsNeverMoved) {
    noNewFileInTheGameFolder();
    writeSettings(kTraceLevel + std::string("stateFilePath = Brushwatch/mine.ini\r\n"));
    const IniOptions named(kSettingsFile);
    EXPECT_EQ(named.stateFile(), fs::path("Brushwatch/mine.ini"));
    EXPECT_EQ(named.stateMovedFor(), std::nullopt);
    EXPECT_TRUE(named.stateFileUsable());

    const fs::path userLog = folder.userFiles() / "log.txt";
    writeSettings(kTraceLevel + std::string("stateFilePath = ") + utf8Text(userLog) + "\r\n");
    const IniOptions onTheLog(kSettingsFile, {userLog, WriteProblem::FolderNotWritable});
    EXPECT_FALSE(onTheLog.stateFileUsable());
    EXPECT_FALSE(fs::exists(folder.userFiles()));
}

}  // namespace
