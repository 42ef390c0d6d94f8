// The game killed while the plug-in saves: a child process saves choices in a
// loop and is killed at random moments; the state file it leaves must always
// be a whole one, the one before a save or the one after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "tests/reliability/reliability_world.h"
#include "tests/support/filter_snapshot.h"
#include "tests/support/game_folder.h"

namespace {

constexpr const char* kSettingsFile = "Brushwatch/Brushwatch.ini";
constexpr const char* kStateFile = "Brushwatch/state.ini";

// The child: starts as the plug-in does, then rotates the birds (a whole
// subtree per save) forever, telling the parent after every save.
[[noreturn]] void saveForever(int doneSaves) {
    try {
        reliability::quietLog();
        IniOptions options(kSettingsFile);
        const auto roots = loadInfos(options);
        for (;;) {
            roots.front()->rotateQuality();
            if (write(doneSaves, "s", 1) != 1) {
                _exit(2);
            }
        }
    } catch (...) {
        _exit(1);
    }
}

// A forked child that is killed and reaped however the test leaves.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() { killAndWait(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The wait status of the killed child.
    int killAndWait() {
        int status = 0;
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = 0;
        }
        return status;
    }

private:
    pid_t pid_;
};

// The first fault of the state file the killed child left, or "".
std::string checkWhole(const std::set<std::string>& birds, const FilterSnapshot& others) {
    const StateFileReading reading = readStateFile(kStateFile);
    if (!reading.problems.empty()) {
        return reading.problems.front();
    }
    if (reading.filters.size() != catalogueKeys().size()) {
        return "the file holds " + std::to_string(reading.filters.size()) + " entries";
    }
    const int32_t birdFilter = reading.filters.at("CATEGORY_RARITY/CA_BIRD");
    for (const std::string& key : birds) {
        if (reading.filters.at(key) != birdFilter) {
            return key + " is not from the same save as CA_BIRD";
        }
    }
    for (const auto& [key, value] : others) {
        if (reading.filters.at(key) != value) {
            return key + " changed although no save touched it";
        }
    }
    return "";
}

TEST(KilledWhileSaving, StateFileIsAlwaysTheOldOrTheNewOneInFull) {
    GameFolder folder;
    folder.write(kSettingsFile, reliability::settingsWith("logLevel = off\r\n"));
    folder.write("Brushwatch/Langs/en.ini", "[GENERAL]\r\nLOCALE = en\r\n");
    reliability::quietLog();
    std::set<std::string> birds;
    FilterSnapshot others;
    {
        IniOptions options(kSettingsFile);
        const auto roots = loadInfos(options);
        for (const auto& [key, value] : snapshotOf(*roots.front())) {
            birds.insert(key);
        }
        others = snapshotOf(roots);
        std::erase_if(others, [&birds](const auto& entry) { return birds.contains(entry.first); });
    }

    std::mt19937 random(1234);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(pipeEnds[0]);
            saveForever(pipeEnds[1]);
        }
        Child child(pid);
        close(pipeEnds[1]);
        // Let a few saves through, then kill somewhere inside one of the next.
        char saves[8];
        const auto wanted = static_cast<ssize_t>(1 + random() % sizeof saves);
        for (ssize_t got = 0; got < wanted;) {
            const ssize_t count = read(pipeEnds[0], saves, static_cast<size_t>(wanted - got));
            ASSERT_GT(count, 0) << "the child stopped saving on its own";
            got += count;
        }
        usleep(static_cast<useconds_t>(random() % 4000));
        const int status = child.killAndWait();
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << WEXITSTATUS(status);

        ASSERT_EQ(checkWhole(birds, others), "");
    }
}

}  // namespace
