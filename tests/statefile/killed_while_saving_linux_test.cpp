// The game killed while the plug-in saves: child processes save choices and
// are killed just before a step of a save, each step of each kind of save from
// a table (FileFaults::KillPoint); the state file they leave must always be a
// whole one, the one before a save or the one after it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "plugin/state_writer.h"
#include "tests/app/reliability_world.h"
#include "tests/support/file_faults.h"
#include "tests/support/filter_snapshot.h"
#include "tests/support/game_folder.h"
#include "tests/support/state_saver_probe.h"

namespace {

// How long a test waits for a child to save or to reach its kill point.
constexpr std::chrono::seconds kChildBound{30};

// The steps of a save, each a kill point: the file layer's names for them.
constexpr const char* kSaveSteps[] = {"create temporary", "write", "sync file", "replace state.ini", "sync folder"};

// The child: starts as the plug-in does, then rotates the main category
// `root` (a whole subtree per save) until it is killed at `killAt`, telling
// the parent after every save that succeeded.
[[noreturn]] void rotateUntilKilled(int doneSaves, size_t root, const FileFaults::KillPoint& killAt) {
    try {
        reliability::quietLog();
        fileFaults().savesBegun = 0;
        fileFaults().killAt = killAt;
        IniOptions options(kSettingsFile);
        ::StateWriter writer(options);
        const auto roots = loadInfos(options, writer);
        for (;;) {
            roots.at(root)->rotateQuality();
            awaitSaves(writer);
            if (write(doneSaves, "s", 1) != 1) {
                _exit(2);
            }
        }
    } catch (...) {
        _exit(1);
    }
}

// A forked child that is killed and reaped however the test leaves, unless reaped already.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The child was waited for.
    void reaped() { pid_ = 0; }

private:
    pid_t pid_;
};

// Whether the child `pid` ended within `bound`, reaped; its wait status goes to `status`.
bool endsWithin(pid_t pid, std::chrono::seconds bound, int& status) {
    const auto giveUpAt = std::chrono::steady_clock::now() + bound;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A child saving until killed, and the end of the pipe it reports its saves
// on, -1 once the pipe has ended with the child.
struct Saver {
    Saver(size_t root, const FileFaults::KillPoint& killAt) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            throw std::runtime_error("no pipe");
        }
        pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            rotateUntilKilled(pipeEnds[1], root, killAt);
        }
        close(pipeEnds[1]);
        saves = pipeEnds[0];
        child = std::make_unique<Child>(pid);
    }
    ~Saver() {
        if (saves >= 0) {
            close(saves);
        }
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    pid_t pid = -1;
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

// One session's three saves: the start-up's, of the whole tree; the saver's,
// of the birds rotated once, which the session waits for; and the one the
// stop waits for, of the birds rotated again. `afterSecondSave` runs between.
void playSession(const std::function<void()>& afterSecondSave) {
    IniOptions options(kSettingsFile);
    ::StateWriter writer(options);
    const auto roots = loadInfos(options, writer);
    roots.front()->rotateQuality();
    awaitSaves(writer);
    afterSecondSave();
    roots.front()->rotateQuality();
}

// The state file's filters, which must be sound.
FilterSnapshot stateFileFilters() {
    const StateFileReading reading = readStateFile(kStateFile);
    EXPECT_EQ(reading.problems, std::vector<std::string>{});
    return reading.filters;
}

// A game killed just before each step of each save of a session leaves the
// state file of the save before or, once the new file has replaced it, of
// that save, in full.
TEST(KilledWhileSaving, StateFileIsAlwaysTheOldOrTheNewOneInFull) {
    GameFolder folder;
    writeQuietGame(folder);
    {
        IniOptions options(kSettingsFile);
        ::StateWriter writer(options);
        loadInfos(options, writer);
    }
    const std::string firstStart = folder.read(kStateFile);
    // The filters that each save of a session leaves.
    std::vector<FilterSnapshot> saved{stateFileFilters()};
    playSession([&saved] { saved.push_back(stateFileFilters()); });
    saved.push_back(stateFileFilters());
    ASSERT_NE(saved[0], saved[1]);
    ASSERT_NE(saved[1], saved[2]);

    struct Row {
        int save;  // 1: the start-up's, 2: the saver's, 3: the one the stop waits for
        const char* step;
        size_t leaves;  // which save's filters the file holds after the kill
    };
    const Row rows[] = {
        {1, "create temporary", 0},  {1, "write", 0},     {1, "sync file", 0}, {1, "replace state.ini", 0},
        {1, "sync folder", 0},       {2, "create temporary", 0}, {2, "write", 0}, {2, "sync file", 0},
        {2, "replace state.ini", 0}, {2, "sync folder", 1}, {3, "create temporary", 1}, {3, "write", 1},
        {3, "sync file", 1},         {3, "replace state.ini", 1}, {3, "sync folder", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("killed before '" + std::string(row.step) + "' of save " + std::to_string(row.save));
        folder.write(kStateFile, firstStart);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            fileFaults().savesBegun = 0;
            fileFaults().killAt = FileFaults::KillPoint{row.save, row.step};
            try {
                playSession([] {});
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        Child child(pid);
        int status = 0;
        ASSERT_TRUE(endsWithin(pid, kChildBound, status)) << "the game reached its kill point";
        child.reaped();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended on its own, exit status " << WEXITSTATUS(status);
        EXPECT_EQ(stateFileFilters(), saved[row.leaves]);
    }
}

// Reads every save report the savers have sent so far, adding them to
// `saves`; when none is there, waits up to `wait` for one, or for a saver's
// end, which closes its pipe. False when a saver still runs but nothing came.
bool collectSaves(const std::vector<std::unique_ptr<Saver>>& savers, std::vector<int>& saves,
                  std::chrono::milliseconds wait) {
    std::vector<pollfd> pipes;
    for (const auto& saver : savers) {
        pipes.push_back({saver->saves, POLLIN, 0});
    }
    if (std::ranges::all_of(savers, [](const auto& saver) { return saver->saves < 0; })) {
        return true;
    }
    bool heard = false;
    for (auto timeout = static_cast<int>(wait.count()); poll(pipes.data(), pipes.size(), timeout) > 0; timeout = 0) {
        heard = true;
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i].revents == 0) {
                continue;
            }
            char reported[64];
            const ssize_t count = read(savers[i]->saves, reported, sizeof reported);
            if (count <= 0) {
                close(savers[i]->saves);
                savers[i]->saves = pipes[i].fd = -1;
                continue;
            }
            saves[i] += static_cast<int>(count);
        }
    }
    return heard || wait.count() == 0;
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

    for (int round = 0; round < 40; ++round) {
        // Each game is killed before one step of one of its saves, at its own
        // moment: every step of the table comes for each, the save a little
        // later or earlier each round.
        const FileFaults::KillPoint kills[] = {{2 + (round * 3) % 12, kSaveSteps[round % 5]},
                                               {2 + (round * 5 + 4) % 12, kSaveSteps[(round + 2) % 5]}};
        SCOPED_TRACE("round " + std::to_string(round) + ": killed before '" + kills[0].step + "' of save " +
                     std::to_string(kills[0].save) + " and before '" + kills[1].step + "' of save " +
                     std::to_string(kills[1].save));
        // Each round starts from a first start's file, so that the saves count from Unset.
        std::filesystem::remove(kStateFile);
        {
            IniOptions options(kSettingsFile);
            ::StateWriter writer(options);
            loadInfos(options, writer);
        }
        std::vector<std::unique_ptr<Saver>> savers;
        for (size_t game = 0; game < roots.size(); ++game) {
            savers.push_back(std::make_unique<Saver>(roots[game], kills[game]));
        }
        std::vector<int> saves(roots.size(), 0);
        // While they save, each subtree holds one of its game's last saves: no save is lost, none undone.
        while (std::ranges::any_of(savers, [](const auto& saver) { return saver->saves >= 0; })) {
            ASSERT_TRUE(collectSaves(savers, saves, kChildBound)) << "a game neither saved nor was killed";
            const std::vector<int> before = saves;
            const StateFileReading reading = readStateFile(kStateFile);
            collectSaves(savers, saves, std::chrono::milliseconds(0));
            ASSERT_EQ(checkSharedFile(reading, subtrees, before, saves, others), "");
            for (size_t game = 0; game < savers.size(); ++game) {
                // The start-up's save is the first; the rotations' come after it.
                ASSERT_LT(saves[game] + 1, kills[game].save) << "game " << game << " saved past its kill point";
            }
        }
        for (const auto& saver : savers) {
            int status = 0;
            ASSERT_TRUE(endsWithin(saver->pid, kChildBound, status));
            saver->child->reaped();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "a game ended on its own, exit status " << WEXITSTATUS(status);
        }

        ASSERT_EQ(checkSharedFile(readStateFile(kStateFile), subtrees, saves, saves, others), "");
    }
}

}  // namespace
