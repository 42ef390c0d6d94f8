// The state file going wrong under a running plug-in: each fault is logged,
// the plug-in keeps running with the player's choice in memory, the file on
// disk keeps what it held, and the next save after the fault is sound again.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "catalogue/animal_type.h"
#include "files/ini_file.h"
#include "config/log_file.h"
#include "menu/screen_notices.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/file_faults.h"
#include "tests/support/log_capture.h"
#include "tests/app/reliability_world.h"
#include "tests/support/filter_snapshot.h"
#include "tests/support/simulated_game.h"

namespace {

namespace fs = std::filesystem;
using reliability::addBullfrog;
using reliability::anyLineHas;
using reliability::hasBlip;

constexpr const char* kWriteError = "! Check your file priviliges or configure a different output file.";
const std::string kBullfrogKey = "ANIMAL_RARITY/" + std::to_string(toValue(AnimalType::AT_BULLFROG));

void writePlainFile(const fs::path& path) { std::ofstream(path) << "not a directory"; }

// Removes `folder` as a player would, once the plug-in's disk work lets go of
// the file in it: Windows removes no file that is open.
void removeFolder(const fs::path& folder) {
    std::error_code error;
    for (int attempt = 0; attempt < 100 && fs::remove_all(folder, error) == static_cast<std::uintmax_t>(-1); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(fs::exists(folder)) << error.message();
}

#if !defined(_WIN32)
// Lowers the largest file this process may write, as a full disk would stop a
// write part-way; even root gets EFBIG past it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Past the limit the kernel also sends SIGXFSZ, which would end the test.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};
#endif

struct Fault {
    const char* name;
    const char* general;    // GENERAL section of the settings
    const char* stateFile;  // as configured
    std::function<void()> inject;
    std::function<void()> clear;
    const char* logged;        // part of the line the fault must leave in the log
    bool fileKept;             // the file on disk stays as it was while the fault lasts
    const char* problem;       // what the notice names; null when the save does not fail
};

// The notice a failed save with `problem` shows, pointing to the log in the game folder.
std::string failedSaveNotice(const char* problem) {
    return pointingToLog(std::string("Brushwatch cannot save your choices (") + problem + ")", kLogFile);
}

// How many of the texts drawn in the frame just run say that choices cannot be saved.
std::ptrdiff_t failedSaveNotices(const sim::Host& host) {
    return std::ranges::count_if(drawnTexts(host), [](const std::string& text) {
        return text.starts_with("Brushwatch cannot save your choices");
    });
}

// Each fault also shows the player a notice that names its problem, once
// however often the save fails.
TEST(StateFileFaults, PluginKeepsRunningAndTheChoiceSurvivesTheFault) {
#if !defined(_WIN32)
    std::unique_ptr<FileSizeLimit> sizeLimit;
#endif
    std::string tooLarge = "[PADDING]\r\n";
    while (tooLarge.size() <= kMaxIniFileBytes) {
        tooLarge += "line" + std::to_string(tooLarge.size()) + " = padding\r\n";
    }
    const Fault faults[] = {
        {"state directory removed while running", "logLevel = info\r\nstateFilePath = Saves/state.ini\r\n",
         "Saves/state.ini", [] { removeFolder("Saves"); }, [] {},
         "Savefile directory Saves does not exist, creating it", false, nullptr},
        {"plain file in place of the state directory", "logLevel = info\r\nstateFilePath = Saves/state.ini\r\n",
         "Saves/state.ini",
         [] {
             removeFolder("Saves");
             writePlainFile("Saves");
         },
         [] { fs::remove("Saves"); }, kWriteError, false, "write failed"},
        {"plain file in place of a parent of the state directory",
         "logLevel = info\r\nstateFilePath = Saves/deep/state.ini\r\n", "Saves/deep/state.ini",
         [] {
             removeFolder("Saves");
             writePlainFile("Saves");
         },
         [] { fs::remove("Saves"); }, kWriteError, false, "write failed"},
        {"state file read-only", "logLevel = info\r\n", "Brushwatch/state.ini",
         [] { fs::permissions("Brushwatch/state.ini", fs::perms::all, fs::perm_options::remove); },
         [] { fs::permissions("Brushwatch/state.ini", fs::perms::owner_read | fs::perms::owner_write); },
         kWriteError, true, "read-only file"},
        {"state folder not writable", "logLevel = info\r\n", "Brushwatch/state.ini",
         [] { fileFaults().unwritableFolder = "Brushwatch"; }, [] { fileFaults() = {}; }, kWriteError, true,
         "folder not writable"},
        {"state file there but unreadable", "logLevel = info\r\n", "Brushwatch/state.ini",
         [] { fileFaults().unreadableFile = "Brushwatch/state.ini"; }, [] { fileFaults() = {}; },
         "Savefile Brushwatch/state.ini exists but cannot be read", true, "file cannot be read"},
        {"state file grown past what Brushwatch reads", "logLevel = info\r\n", "Brushwatch/state.ini",
         [&tooLarge] { std::ofstream("Brushwatch/state.ini", std::ios::binary) << tooLarge; },
         [] { fs::remove("Brushwatch/state.ini"); }, "more than the 1 MiB Brushwatch reads", false,
         "file too large"},
        {"disk full half-way through the write", "logLevel = info\r\n", "Brushwatch/state.ini",
         [] { fileFaults().writableBytes = 100; }, [] { fileFaults() = {}; }, kWriteError, true, "write failed"},
#if !defined(_WIN32)
        // A real write failure, which only POSIX lets a test provoke. The log
        // only holds warnings here, so that it stays under the limit itself.
        {"file size limit reached half-way through the write", "logLevel = warn\r\n", "Brushwatch/state.ini",
         [&sizeLimit] { sizeLimit = std::make_unique<FileSizeLimit>(2048); }, [&sizeLimit] { sizeLimit.reset(); },
         kWriteError, true, "file too large"},
#endif
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        SimulatedGame game;
        game.folder().write("Brushwatch/Brushwatch.ini", reliability::settingsWith(fault.general));
        game.folder().write("Brushwatch/Langs/en.ini", "[GENERAL]\r\nLOCALE = en\r\n");
        const int32_t frog = addBullfrog(game.world());
        ASSERT_TRUE(game.runFrames(1)) << game.host().scriptError();
        game.awaitSaves();
        ASSERT_TRUE(hasBlip(game.world(), frog));
        const std::string saved = game.folder().read(fault.stateFile);

        fault.inject();
        // The first row of the root menu is the amphibians: Unset rotates to 0, which wants no frog.
        game.tapKey(reliability::kMenuKey);
        ASSERT_TRUE(game.runFrames(1)) << game.host().scriptError();
        // A choice, its save, and the frame after it, which shows what the save met.
        const auto choose = [&game] {
            game.tapKey(reliability::kSelectKey);
            const bool ran = game.runFrames(2);
            game.awaitSaves();
            return ran && game.runFrames(1);
        };
        bool running = choose();
        const std::vector<std::string> shown = drawnTexts(game.host());
        // The same fault again: the notice stays the one line it was.
        running = running && choose();
        const std::ptrdiff_t shownAfterTheSecond = failedSaveNotices(game.host());
        const bool frogTracked = hasBlip(game.world(), frog);
        const std::string onDisk = game.folder().read(fault.stateFile);
        fault.clear();

        if (!running) {
            ADD_FAILURE() << "the plug-in stopped: " << game.host().scriptError();
            continue;
        }
        EXPECT_FALSE(frogTracked) << "the choice holds in memory";
        EXPECT_TRUE(anyLineHas(game.folder().logLines(), fault.logged));
        if (fault.fileKept) {
            EXPECT_EQ(onDisk, saved);
        }
        if (fault.problem != nullptr) {
            EXPECT_EQ(std::ranges::count(shown, failedSaveNotice(fault.problem)), 1);
            EXPECT_EQ(shownAfterTheSecond, 1);
        } else {
            EXPECT_EQ(shownAfterTheSecond, 0);
        }

        // The next choice, with the fault gone, is saved as the player sees it.
        game.tapKey(reliability::kSelectKey);
        ASSERT_TRUE(game.runFrames(1)) << game.host().scriptError();
        game.awaitSaves();
        const StateFileReading reading = readStateFile(fault.stateFile);
        EXPECT_TRUE(reading.problems.empty()) << reading.problems.front();
        EXPECT_EQ(reading.filters.at("CATEGORY_RARITY/CA_AMPHIBIAN"), 2);
        EXPECT_EQ(reading.filters.at(kBullfrogKey), 2);
    }
}

// With no log file to be had, the plug-in still starts and works; its lines go
// to the logger that was there before.
TEST(LogFileFaults, LogFileThatCannotBeCreatedDoesNotStopThePlugin) {
    LogCapture log;
    SimulatedGame game;
    game.folder().writeMinimalSettings();
    fs::create_directories(game.folder().path() / "Brushwatch/log.txt");
    const int32_t frog = addBullfrog(game.world());

    ASSERT_TRUE(game.runFrames(3)) << game.host().scriptError();
    game.awaitSaves();

    EXPECT_TRUE(hasBlip(game.world(), frog));
    EXPECT_TRUE(std::ranges::count(log.lines(), LogLine{spdlog::level::info, "Brushwatch starting - log initialized"}));
    EXPECT_TRUE(fs::is_directory(game.folder().path() / "Brushwatch/log.txt"));
    const StateFileReading reading = readStateFile("Brushwatch/state.ini");
    EXPECT_TRUE(reading.problems.empty());
    EXPECT_EQ(reading.filters.size(), catalogueKeys().size());
}

}  // namespace
