// The game killed while the plug-in saves: child processes save choices in a
// loop and are killed at random moments; the state file they leave must always
// be a whole one, the one before a save or the one after it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "plugin/state_writer.h"
#include "tests/app/reliability_world.h"
#include "tests/support/filter_snapshot.h"
#include "tests/support/game_folder.h"

namespace {


// The child: starts as the plug-in does, then rotates the main category
// `root` (a whole subtree per save) forever, telling the parent after every
// save that succeeded.
[[noreturn]] void saveForever(int doneSaves, size_t root = 0) {
    try {
        reliability::quietLog();
        IniOptions options(kSettingsFile);
        ::StateWriter writer(options);
        const auto roots = loadInfos(options, writer);
        for (;;) {
            roots.at(root)->rotateQuality();
            writer.awaitSaves();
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

// A child saving forever, and the end of the pipe it reports its saves on.
struct Saver {
    explicit Saver(size_t root) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            throw std::runtime_error("no pipe");
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            saveForever(pipeEnds[1], root);
        }
        close(pipeEnds[1]);
        saves = pipeEnds[0];
        child = std::make_unique<Child>(pid);
    }
    ~Saver() { close(saves); }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    int saves = -1;
    std::unique_ptr<Child> child;
};

// Settings and a language file for a game that logs nothing, and the test's own log quiet.
void writeQuietGame(const GameFolder& folder) {
    folder.write(kSettingsFile, reliability::settingsWith("logLevel = off\r\n"));
    folder.write("Brushwatch/Langs/en.ini", "[GENERAL]\r\nLOCALE = en\r\n");
    reliability::quietLog();
}

// The first entry of `others` that `reading` holds with another value, or "".
std::string firstChanged(const StateFileReading& reading, const FilterSnapshot& others) {
    for (const auto& [key, value] : others) {
        if (reading.filters.at(key) != value) {
            return key + " changed although no save touched it";
        }
    }
    return "";
}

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
    return firstChanged(reading, others);
}

TEST(KilledWhileSaving, StateFileIsAlwaysTheOldOrTheNewOneInFull) {
    GameFolder folder;
    writeQuietGame(folder);
    std::set<std::string> birds;
    FilterSnapshot others;
    {
        IniOptions options(kSettingsFile);
        ::StateWriter writer(options);
        const auto roots = loadInfos(options, writer);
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

// Reads every save report the savers have sent so far, adding them to
// `saves`; waits for one when `wait`. False when one stopped on its own.
bool collectSaves(const std::vector<std::unique_ptr<Saver>>& savers, std::vector<int>& saves, bool wait) {
    std::vector<pollfd> pipes;
    for (const auto& saver : savers) {
        pipes.push_back({saver->saves, POLLIN, 0});
    }
    for (int timeout = wait ? -1 : 0; poll(pipes.data(), pipes.size(), timeout) > 0; timeout = 0) {
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i].revents == 0) {
                continue;
            }
            char reported[64];
            const ssize_t count = read(savers[i]->saves, reported, sizeof reported);
            if (count <= 0) {
                if (wait) {
                    return false;
                }
                pipes[i].fd = -1;  // ended: the others may still hold reports
                continue;
            }
            saves[i] += static_cast<int>(count);
        }
    }
    return true;
}


// The first fault of `reading`, a state file that two games saved to, each
// its own main category, or "": each subtree must hold the value of a save
// its game made between `from` and `to` reported saves, or of the one after
// those, which may have ended unreported (the 0th save: the first start's
// value, as `subtrees` hold it), and the rest of the tree must be there
// unchanged.
std::string checkSharedFile(const StateFileReading& reading, const std::vector<FilterSnapshot>& subtrees,
                            const std::vector<int>& from, const std::vector<int>& to, const FilterSnapshot& others) {
    if (!reading.problems.empty()) {
        return reading.problems.front();
    }
    for (const std::string& key : catalogueKeys()) {
        if (!reading.filters.contains(key)) {
            return key + " is missing: the file holds part of a tree";
        }
    }
    for (size_t game = 0; game < subtrees.size(); ++game) {
        for (const auto& [key, value] : subtrees[game]) {
            const int32_t saved = reading.filters.at(key);
            bool made = false;
            for (int save = from[game]; save <= to[game] + 1; ++save) {
                made = made || saved == (save == 0 ? value : afterRotations(save));
            }
            if (!made) {
                return key + " holds " + std::to_string(saved) + ", which no save between the " +
                       std::to_string(from[game]) + "th and the " + std::to_string(to[game] + 1) + "th made";
            }
        }
    }
    return firstChanged(reading, others);
}

// Two copies of the game share one state file, as the shipped settings'
// %APPDATA% example lets any two copies of one user do.
TEST(KilledWhileSaving, TwoGamesSavingToOneFileLeaveAWholeTree) {
    GameFolder folder;
    writeQuietGame(folder);
    const std::vector<size_t> roots{0, 1};  // two main categories, one for each game
    std::vector<FilterSnapshot> subtrees;
    FilterSnapshot others;
    {
        IniOptions options(kSettingsFile);
        ::StateWriter writer(options);
        const auto tree = loadInfos(options, writer);
        others = snapshotOf(tree);
        for (const size_t root : roots) {
            subtrees.push_back(snapshotOf(*tree.at(root)));
            for (const auto& [key, value] : subtrees.back()) {
                others.erase(key);
            }
        }
    }

    std::mt19937 random(4321);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round starts from a first start's file, so that the saves count from Unset.
        std::filesystem::remove(kStateFile);
        {
            IniOptions options(kSettingsFile);
            ::StateWriter writer(options);
            loadInfos(options, writer);
        }
        std::vector<std::unique_ptr<Saver>> savers;
        for (const size_t root : roots) {
            savers.push_back(std::make_unique<Saver>(root));
        }
        std::vector<int> saves(roots.size(), 0);
        // While both save, each subtree holds one of its game's last saves: no save is lost, none undone.
        for (int checks = 10 + static_cast<int>(random() % 30); checks > 0; --checks) {
            ASSERT_TRUE(collectSaves(savers, saves, true)) << "a child stopped saving on its own";
            const std::vector<int> before = saves;
            const StateFileReading reading = readStateFile(kStateFile);
            collectSaves(savers, saves, false);
            ASSERT_EQ(checkSharedFile(reading, subtrees, before, saves, others), "");
        }
        // Each is killed somewhere inside one of its next saves, at its own moment.
        for (const auto& saver : savers) {
            usleep(static_cast<useconds_t>(random() % 3000));
            const int status = saver->child->killAndWait();
            ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << WEXITSTATUS(status);
        }
        collectSaves(savers, saves, false);

        ASSERT_EQ(checkSharedFile(readStateFile(kStateFile), subtrees, saves, saves, others), "");
    }
}

}  // namespace
