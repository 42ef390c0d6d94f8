// Copies of the game sharing one state file, as the shipped settings'
// %APPDATA% example lets any two copies of one user do: each is a process of
// its own, started from this test binary. Neither may lose the other's
// choices, a start must never read the file half-replaced, and a copy killed
// in a save leaves nothing behind for good.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "plugin/state_writer.h"
#include "tests/app/reliability_world.h"
#include "tests/support/child_process.h"
#include "tests/support/file_faults.h"
#include "tests/support/filter_snapshot.h"
#include "tests/support/game_folder.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;

// How long a hung copy's flush stalls while it holds the lock: long enough
// for another copy to start, save and end meanwhile.
constexpr std::chrono::seconds kHungFlush{1};
// How long a test waits for what a copy says it has done.
constexpr std::chrono::seconds kCopyBound{30};


// Counts the saves that succeeded, from the log, and shows a copy's problems
// in the test's output.
class SaveCounter final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::atomic<int> saves{0};

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        const std::string_view text(message.payload.data(), message.payload.size());
        if (text == "Successfully wrote to savefile.") {
            ++saves;
        } else if (message.level >= spdlog::level::warn) {
            std::fprintf(stderr, "a copy logged: %.*s\n", static_cast<int>(text.size()), text.data());
        }
    }
    void flush_() override {}
};

// The default logger counts saves, and writes nothing.
std::shared_ptr<SaveCounter> countSaves() {
    auto counter = std::make_shared<SaveCounter>();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("copy", counter));
    return counter;
}

void writeGame(const GameFolder& folder) {
    folder.write(kSettingsFile, reliability::settingsWith("logLevel = info\r\n"));
    folder.write("Brushwatch/Langs/en.ini", "[GENERAL]\r\nLOCALE = en\r\n");
}

// One started copy of the game: its options, its writer and its tree.
struct Copy {
    Copy() : options(kSettingsFile), writer(options), roots(loadInfos(options, writer)) {}
    void rotate(size_t root) { roots.at(root)->rotateQuality(); }

    IniOptions options;
    ::StateWriter writer;
    std::vector<std::unique_ptr<IInfo>> roots;
};

// Child: rotates main category `root` `count` times, as fast as the frames
// come, then ends normally; writes how many saves succeeded to `report`.
int rotateAndEnd(const std::vector<std::string>& arguments) {
    const auto counter = countSaves();
    {
        Copy copy;
        for (int left = std::stoi(arguments.at(1)); left > 0; --left) {
            copy.rotate(std::stoul(arguments.at(0)));
        }
    }
    std::FILE* report = std::fopen(arguments.at(2).c_str(), "w");
    std::fprintf(report, "%d", counter->saves.load());
    std::fclose(report);
    return 0;
}
const ChildRole kRotateAndEnd("rotate-and-end", rotateAndEnd);

// Child: rotates main category `root` and saves, again and again, until the file `stop` appears.
int saveUntilStopped(const std::vector<std::string>& arguments) {
    countSaves();
    Copy copy;
    while (!fs::exists(arguments.at(1))) {
        copy.rotate(std::stoul(arguments.at(0)));
        copy.writer.awaitSaves();
    }
    return 0;
}
const ChildRole kSaveUntilStopped("save-until-stopped", saveUntilStopped);

// Child: says it has started by making the file `started`, then saves a
// whole main category again and again until it is killed.
int saveUntilKilled(const std::vector<std::string>& arguments) {
    countSaves();
    Copy copy;
    std::fclose(std::fopen(arguments.at(0).c_str(), "w"));
    for (;;) {
        copy.rotate(0);
        copy.writer.awaitSaves();
    }
}
const ChildRole kSaveUntilKilled("save-until-killed", saveUntilKilled);

bool appears(const fs::path& file);

// Child: saves one rotation of the birds, its flush stalled for kHungFlush
// while it holds the lock, as a hung copy of the game does; makes the file
// `stalled` when the stall has begun, and `saved` when the save is done.
int saveThroughAHungFlush(const std::vector<std::string>& arguments) {
    countSaves();
    Copy copy;
    copy.writer.awaitSaves();
    syncStall().stallNext(kHungFlush);
    copy.rotate(0);
    if (!syncStall().awaitStall(kCopyBound)) {
        return 1;
    }
    std::fclose(std::fopen(arguments.at(0).c_str(), "w"));
    copy.writer.awaitSaves();
    std::fclose(std::fopen(arguments.at(1).c_str(), "w"));
    return 0;
}
const ChildRole kSaveThroughAHungFlush("save-through-a-hung-flush", saveThroughAHungFlush);

// Child: starts, makes the file `ready` once its start-up's save is done,
// waits for the file `go`, then rotates main category `root` `count` times
// and ends.
int rotateWhenTold(const std::vector<std::string>& arguments) {
    countSaves();
    Copy copy;
    copy.writer.awaitSaves();
    std::fclose(std::fopen(arguments.at(2).c_str(), "w"));
    if (!appears(arguments.at(3))) {
        return 1;
    }
    for (int left = std::stoi(arguments.at(1)); left > 0; --left) {
        copy.rotate(std::stoul(arguments.at(0)));
    }
    return 0;
}
const ChildRole kRotateWhenTold("rotate-when-told", rotateWhenTold);

// Whether `file` is there within kCopyBound.
bool appears(const fs::path& file) {
    const auto giveUpAt = std::chrono::steady_clock::now() + kCopyBound;
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int readNumber(const fs::path& file) {
    std::FILE* in = std::fopen(file.string().c_str(), "r");
    int number = -1;
    if (in != nullptr) {
        if (std::fscanf(in, "%d", &number) != 1) {
            number = -1;
        }
        std::fclose(in);
    }
    return number;
}


// Temporary files of saves beside the state file; the lock file is no leftover.
std::vector<std::string> leftovers() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("Brushwatch")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("state.ini.") && name != "state.ini.lock") {
            names.push_back(name);
        }
    }
    return names;
}

TEST(TwoCopies, EachCopysLastChoicesReachTheSharedFile) {
    constexpr int kRounds = 20;
    const std::vector<size_t> roots{0, 1};  // birds for one copy, fish for the other
    std::mt19937 random(2406);
    int saves = 0;
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        GameFolder folder;
        writeGame(folder);
        std::vector<int> rotations;
        std::vector<std::unique_ptr<ChildProcess>> copies;
        for (const size_t root : roots) {
            rotations.push_back(5 + static_cast<int>(random() % 40));
            copies.push_back(std::make_unique<ChildProcess>(
                "rotate-and-end", std::vector<std::string>{std::to_string(root), std::to_string(rotations.back()),
                                                           (folder.path() / ("saves-" + std::to_string(root))).string()}));
        }
        for (const auto& copy : copies) {
            ASSERT_EQ(copy->wait(), 0);
        }

        const StateFileReading reading = readStateFile(kStateFile);
        ASSERT_TRUE(reading.problems.empty()) << reading.problems.front();
        reliability::quietLog();
        Copy next;
        for (size_t i = 0; i < roots.size(); ++i) {
            saves += readNumber(folder.path() / ("saves-" + std::to_string(roots[i])));
            const int32_t expected = afterRotations(rotations[i]);
            int wrong = 0;
            for (const auto& [key, value] : snapshotOf(*next.roots.at(roots[i]))) {
                wrong += value != expected ? 1 : 0;
            }
            lost += wrong;
            EXPECT_EQ(wrong, 0) << "copy of main category " << roots[i] << " after " << rotations[i] << " rotations";
        }
    }
    std::printf("two copies: %d rounds, %d saves, %d choices lost\n", kRounds, saves, lost);
    RecordProperty("saves", saves);
    RecordProperty("choices_lost", lost);
}

// The player, a cleaner or a sync tool deletes the lock file while a hung copy
// holds it inside a save. The other copy, already running, locks a new lock
// file and saves; the hung copy, once it resumes, sees that its lock is no
// longer the lock file's and saves again under the new one, merged with what
// the other saved. (Wine keeps a deleted file that is open under its name, so
// there the other copy waits for the hung one instead; nothing may be lost
// either way.)
TEST(TwoCopies, ALockFileDeletedDuringASaveLosesNeitherCopysChoice) {
    constexpr int kRounds = 10;
    constexpr int kFishRotations = 3;
    int otherFirst = 0;
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        GameFolder folder;
        writeGame(folder);
        const fs::path ready = folder.path() / "ready";
        const fs::path go = folder.path() / "go";
        const fs::path stalled = folder.path() / "stalled";
        const fs::path saved = folder.path() / "saved";
        ChildProcess other("rotate-when-told",
                           {"1", std::to_string(kFishRotations), ready.string(), go.string()});
        ASSERT_TRUE(appears(ready)) << "the other copy has started";
        ChildProcess hung("save-through-a-hung-flush", {stalled.string(), saved.string()});
        ASSERT_TRUE(appears(stalled)) << "the hung copy's save stalls";
        std::error_code ignored;
        fs::remove("Brushwatch/state.ini.lock", ignored);

        folder.write("go", "");
        ASSERT_EQ(other.wait(), 0);
        otherFirst += fs::exists(saved) ? 0 : 1;
        ASSERT_EQ(hung.wait(), 0);

        const StateFileReading reading = readStateFile(kStateFile);
        ASSERT_TRUE(reading.problems.empty()) << reading.problems.front();
        reliability::quietLog();
        const Copy next;
        for (const auto& [root, rotations] : {std::pair{0, 1}, std::pair{1, kFishRotations}}) {
            int wrong = 0;
            for (const auto& [key, value] : snapshotOf(*next.roots.at(root))) {
                wrong += value != afterRotations(rotations) ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0) << "main category " << root;
            lost += wrong;
        }
    }
    std::printf("a lock file deleted during a hung copy's save: %d rounds, in %d the other copy saved and ended "
                "first, %d choices lost\n",
                kRounds, otherFirst, lost);
    RecordProperty("choices_lost", lost);
}

TEST(TwoCopies, StartsReadTheSavedChoicesWhileAnotherCopyReplacesTheFile) {
    constexpr int kStarts = 100;
    GameFolder folder;
    writeGame(folder);
    reliability::quietLog();
    {
        Copy first;
        for (int rotation = 0; rotation < 4; ++rotation) {
            first.rotate(0);  // the birds at 3
        }
    }
    ChildProcess other("save-until-stopped", {"1", (folder.path() / "stop").string()});

    int onDefaults = 0;
    int refused = 0;
    for (int start = 0; start < kStarts; ++start) {
        LogCapture log;
        Copy copy;
        for (const auto& [key, value] : snapshotOf(*copy.roots.at(0))) {
            if (value != 3) {
                ++onDefaults;
                ADD_FAILURE() << "start " << start << " read " << key << " = " << value;
                break;
            }
        }
        for (const LogLine& line : log.lines()) {
            if (line.level >= spdlog::level::warn) {
                ++refused;
                ADD_FAILURE() << "start " << start << ": " << line.text;
            }
        }
    }
    folder.write("stop", "");
    EXPECT_EQ(other.wait(), 0);
    std::printf("a copy replacing the file meanwhile: %d starts, %d on default filters, %d saves refused\n", kStarts,
                onDefaults, refused);
}

TEST(KilledWhileSaving, LeftoversOfKilledCopiesGoAtTheNextStart) {
    constexpr int kKills = 50;
    GameFolder folder;
    writeGame(folder);
    std::mt19937 random(5150);
    for (int kill = 0; kill < kKills; ++kill) {
        const fs::path started = folder.path() / ("started-" + std::to_string(kill));
        ChildProcess copy("save-until-killed", {started.string()});
        while (!fs::exists(started)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        copy.kill();
    }
    const size_t left = leftovers().size();
    reliability::quietLog();
    { Copy next; }
    std::printf("%d kills in saves left %zu temporary files; after the next start: %zu\n", kKills, left,
                leftovers().size());
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    const StateFileReading reading = readStateFile(kStateFile);
    EXPECT_TRUE(reading.problems.empty()) << reading.problems.front();
    EXPECT_EQ(reading.filters.size(), catalogueKeys().size());
}

}  // namespace
