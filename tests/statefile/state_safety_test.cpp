// The state file on a hostile or unlucky player's machine: whatever befalls
// it while the game runs, no saved choice is lost, and no file but the state
// file is ever touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/info_loader.h"
#include "config/ini_options.h"
#include "tests/config/config_world.h"

namespace {

namespace fs = std::filesystem;
namespace level = spdlog::level;

// The one animal entry of the saved state, given as the section/key pair that snapshot keys use.
constexpr const char* kWoodpecker = "ANIMAL_RARITY/3903658031";

// Choices saved by an earlier run, none of them a default, and a section the
// player added by hand.
const std::string kSavedState =
    "[CATEGORY_RARITY]\r\nCA_BIRD = 3\r\nCA_MAMMAL = 5\r\n\r\n[ANIMAL_RARITY]\r\n3903658031 = 1\r\n\r\n"
    "[NOTES]\r\nmine = kept\r\n";
// The three filters of kSavedState in snapshot form. Fault::mustRead defaults to them, so every
// row that saves checks that they are still in the file. The NOTES section is not a filter, so
// keepsNotes checks it instead.
const FilterSnapshot kSavedChoices{
    {"CATEGORY_RARITY/CA_BIRD", 3}, {"CATEGORY_RARITY/CA_MAMMAL", 5}, {kWoodpecker, 1}};

// Every file under the game folder: its contents, or where it links to.
using Files = std::map<std::string, std::string>;

// Directories get no entry of their own, so a folder that is made or removed is seen only through
// the files in it. Files are read in binary, so CRLF endings and NUL bytes compare exactly.
Files filesIn(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Lexically: fs::relative would name a link by where it leads.
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        // The link test comes first because is_regular_file follows links: a link to a file would
        // otherwise be recorded as its target's contents, and a retargeted link would go unseen.
        if (entry.is_symlink()) {
            files[name] = "-> " + fs::read_symlink(entry.path()).generic_string();
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

// The files of `after` that differ from `before`, or came or went, but for `mayChange`.
std::vector<std::string> touchedFiles(const Files& before, const Files& after, const std::vector<std::string>& mayChange) {
    std::vector<std::string> touched;
    const auto allowed = [&mayChange](const std::string& name) {
        return std::ranges::find(mayChange, name) != mayChange.end();
    };
    // The first pass finds files that changed or went away. The second pass finds new ones.
    // Example: before {a: "x"}, after {a: "y", b: ""}, mayChange {} gives ["a", "b (new)"].
    for (const auto& [name, contents] : before) {
        const auto found = after.find(name);
        if (!allowed(name) && (found == after.end() || found->second != contents)) {
            touched.push_back(name);
        }
    }
    for (const auto& [name, contents] : after) {
        if (!allowed(name) && !before.contains(name)) {
            touched.push_back(name + " (new)");
        }
    }
    return touched;
}

// The filters of a start without any saved state.
FilterSnapshot defaultFilters() {
    FilterSnapshot defaults;
    for (const std::string& key : catalogueKeys()) {
        // Category entries start at 8 and all other entries at 4. These are the values a start
        // reads when no state is saved.
        defaults[key] = key.starts_with("CATEGORY_RARITY/") ? 8 : 4;
    }
    return defaults;
}

// Whether this system lets a test make symbolic links (Wine 8 does not).
bool symlinksWork() {
    // The link's target is never made, so only link creation is probed. The error_code overloads
    // turn a refusal into false instead of an exception. symlink_status does not follow the
    // dangling link, where status would fail.
    const GameFolder probe;
    std::error_code error;
    fs::create_symlink("target", "link", error);
    return !error && fs::is_symlink(fs::symlink_status("link", error));
}

// A running game in the row's folder: its options and info tree.
struct Play {
    StartedConfig& game;
    const GameFolder& folder;

    // Waiting for the saves puts each press on disk before the fault's next step runs.
    void rotate(const char* key) {
        findInfo(game.roots, key)->rotateQuality();
        game.awaitSaves();
    }
    FilterSnapshot memory() const { return snapshotOf(game.roots); }
};

// One row of the table. Every field has a default, so each row sets only what its fault changes.
struct Fault {
    const char* name;
    std::string general = kTraceLevel;  // the GENERAL section of the settings
    // nullopt writes no state file before the start, which leaves prepare free to put a link at
    // that path.
    std::optional<std::string> state = kSavedState;  // Brushwatch/state.ini before the start
    // This runs after the settings and the state are written and before the "before" snapshot, so
    // anything it plants counts as existing and must survive.
    std::function<void(const GameFolder&)> prepare = [](const GameFolder&) {};
    // The fault and the player's choices while the game runs; returns the
    // filters the next start must read when the choices are saved.
    std::function<FilterSnapshot(Play&)> play = [](Play& game) {
        game.rotate("CA_REPTILE");
        game.rotate("CA_FISH");
        return game.memory();
    };
    bool saved = true;  // false: the choices live in memory only, and the next start reads defaults
    FilterSnapshot mustRead = kSavedChoices;  // choices of the earlier run that the state file keeps
    bool keepsNotes = true;                   // the hand-added section is there to keep
    // All other files stay as they are; the lock file the copies take turns at may come.
    std::vector<std::string> mayChange{"Brushwatch/state.ini", "Brushwatch/state.ini.lock"};
    const char* logged = nullptr;  // a line the fault leaves in the log, at error level
    bool needsSymlinks = false;
};

class StateSafety : public ConfigTest {
protected:
    // This matches a substring at error level only, so warnings with the same text do not count.
    bool loggedError(std::string_view text) {
        return std::ranges::any_of(log.lines(), [text](const LogLine& line) {
            return line.level == level::err && line.text.find(text) != std::string::npos;
        });
    }
};

TEST_F(StateSafety, NoFaultLosesAChoiceOrTouchesAnotherFile) {
    // sizeof - 1 drops only the terminating NUL and keeps the embedded one, which a constructor
    // from a C string would stop at. That row's mustRead expects the lines after the NUL to be
    // read as well.
    constexpr char kNul[] = "[CATEGORY_RARITY]\r\nCA_BIRD = 3\r\n\0CA_MAMMAL = 5\r\nCA_FISH = 1\r\n";
    const std::string nul(kNul, sizeof kNul - 1);
    std::string tooLarge = kSavedState + "\r\n[PADDING]\r\n";
    // The loop makes the file strictly larger than the limit. Each key carries the current size,
    // so no two padding keys are the same.
    while (tooLarge.size() <= kMaxIniFileBytes) {
        tooLarge += "line" + std::to_string(tooLarge.size()) + " = padding\r\n";
    }
    const std::vector<Fault> faults{
        {.name = "no fault"},
        {.name = "two game copies save in turn to one state file",
         .play =
             [](Play& game) {
                 // A second copy in the same folder. The game never sees the other copy's fish
                 // change in memory, so the expected file is the game's memory overlaid with the
                 // other copy's fish subtree: each copy's save must merge with what the other
                 // saved.
                 StartedConfig other = startIn(game.folder);
                 game.rotate("CA_REPTILE");
                 findInfo(other.roots, "CA_FISH")->rotateQuality();
                 other.awaitSaves();
                 game.rotate("CA_AMPHIBIAN");
                 FilterSnapshot expected = game.memory();
                 for (const auto& [key, value] : snapshotOf(*findInfo(other.roots, "CA_FISH"))) {
                     expected[key] = value;
                 }
                 return expected;
             }},
        {.name = "a file planted at the temporary name of earlier versions",
         .prepare = [](const GameFolder& folder) { folder.write("Brushwatch/state.ini.tmp", "planted"); }},
        {.name = "a link planted at the temporary name of earlier versions",
         .prepare =
             [](const GameFolder& folder) {
                 folder.write("victim.txt", "not the plug-in's");
                 // The link points outside the Brushwatch folder. Neither victim.txt nor the link
                 // is in mayChange, so writing through the link or removing it fails the row.
                 fs::create_symlink("../victim.txt", "Brushwatch/state.ini.tmp");
             },
         .needsSymlinks = true},
        {.name = "a NUL byte in the saved state",
         .state = nul,
         .play = [](Play& game) { return game.memory(); },
         .mustRead = {{"CATEGORY_RARITY/CA_BIRD", 3}, {"CATEGORY_RARITY/CA_MAMMAL", 5}, {"CATEGORY_RARITY/CA_FISH", 1}},
         .keepsNotes = false},
        {.name = "the state file deleted while playing",
         .play =
             [](Play& game) {
                 game.rotate("CA_REPTILE");
                 // mustRead stays kSavedChoices because the next save writes them back from
                 // memory. The NOTES section went with the file, so keepsNotes is false.
                 fs::remove(kStateFile);
                 game.rotate("CA_FISH");
                 return game.memory();
             },
         .keepsNotes = false},
        {.name = "a save after one that failed on a read-only file",
         .play =
             [](Play& game) {
                 // The first save fails on the read-only file. After write access is restored, the
                 // second save must carry the reptile choice as well as the fish.
                 fs::permissions(kStateFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                 game.rotate("CA_REPTILE");
                 fs::permissions(kStateFile, fs::perms::owner_read | fs::perms::owner_write);
                 game.rotate("CA_FISH");
                 return game.memory();
             },
         .logged = "Check your file priviliges"},
        {.name = "a save after the disk filled up during one",
         .play =
             [](Play& game) {
                 fileFaults().writableBytes = 100;
                 game.rotate("CA_REPTILE");
                 // Assigning {} clears every injected fault, not only the byte limit.
                 fileFaults() = {};
                 game.rotate("CA_FISH");
                 return game.memory();
             },
         .logged = "Savefile write failed: No space left on device"},
        {.name = "stateFilePath names the settings file",
         .general = "logLevel = trace\r\nstateFilePath = Brushwatch/Brushwatch.ini\r\n",
         .saved = false,
         .mayChange = {},
         .logged = "State file Brushwatch/Brushwatch.ini is the settings file."},
        {.name = "stateFilePath names the language file",
         .general = "logLevel = trace\r\nlangFilePath = lang.ini\r\nstateFilePath = lang.ini\r\n",
         .prepare = [](const GameFolder& folder) { folder.write("lang.ini", "[GENERAL]\r\nLOCALE = en\r\n"); },
         .saved = false,
         .mayChange = {},
         .logged = "State file lang.ini is the language file."},
        {.name = "stateFilePath names a file in the folder of the language files",
         .general = "logLevel = trace\r\nstateFilePath = Brushwatch/Langs/state.ini\r\n",
         .saved = false,
         .mayChange = {},
         .logged = "is in the folder of the language files."},
        {.name = "stateFilePath names the log file",
         .general = "logLevel = trace\r\nstateFilePath = Brushwatch/log.txt\r\n",
         .saved = false,
         .mayChange = {},
         .logged = "State file Brushwatch/log.txt is the log file."},
        {.name = "stateFilePath names a rotated copy of the log file",
         .general = "logLevel = trace\r\nstateFilePath = Brushwatch/../Brushwatch/log.2.txt\r\n",
         .saved = false,
         .mayChange = {},
         .logged = "is the log file."},
        {.name = "a state file larger than the plug-in reads",
         .state = tooLarge,
         .saved = false,
         .mayChange = {"Brushwatch/state.ini.lock"},
         .logged = "more than the 1 MiB Brushwatch reads"},
        {.name = "a state file that is a symbolic link",
         .state = std::nullopt,
         .prepare =
             [](const GameFolder& folder) {
                 // The writes must go to the link's target, with its lock beside the target. The
                 // link itself is recorded as "-> ..." and must stay unchanged.
                 folder.write("Saves/real.ini", kSavedState);
                 fs::create_symlink("../Saves/real.ini", kStateFile);
             },
         .mayChange = {"Saves/real.ini", "Saves/real.ini.lock"},
         .needsSymlinks = true},
        {.name = "a state file that is a chain of the player's own symbolic links",
         .state = std::nullopt,
         .prepare =
             [](const GameFolder& folder) {
                 folder.write("Saves/real.ini", kSavedState);
                 // Both links must stay links; only real.ini at the end of the chain may change.
                 fs::create_symlink("real.ini", "Saves/link.ini");
                 fs::create_symlink("../Saves/link.ini", kStateFile);
             },
         .mayChange = {"Saves/real.ini", "Saves/real.ini.lock"},
         .needsSymlinks = true},
        {.name = "a state file that is a symbolic link to a file not made yet",
         .state = std::nullopt,
         .prepare =
             [](const GameFolder&) {
                 // The target's folder must exist for the save to make the file. The row has no
                 // earlier choices, so mustRead is empty.
                 fs::create_directories("Saves");
                 fs::create_symlink("../Saves/new.ini", kStateFile);
             },
         .mustRead = {},
         .keepsNotes = false,
         .mayChange = {"Saves/new.ini", "Saves/new.ini.lock"},
         .needsSymlinks = true},
    };
    // This is probed once for all rows.
    const bool canLink = symlinksWork();
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        if (fault.needsSymlinks && !canLink) {
            std::printf("not run here, as this system makes no symbolic links: %s\n", fault.name);
            continue;
        }
        GameFolder rowFolder;
        // Clearing the log means loggedError sees only this row's lines.
        log.clear();
        writeSettingsIn(rowFolder, fault.general);
        if (fault.state) {
            rowFolder.write(kStateFile, *fault.state);
        }
        fault.prepare(rowFolder);
        const Files before = filesIn(rowFolder.path());

        FilterSnapshot expected;
        {
            StartedConfig game = startIn(rowFolder, fault.general);
            Play play{game, rowFolder};
            expected = fault.play(play);
        }
        const Files after = filesIn(rowFolder.path());
        // The file is read before the next start because that start may save again.
        const StateFileReading entries = readStateFile(kStateFile);
        StartedConfig next = startIn(rowFolder, fault.general);

        // This check runs for every row, saved or not.
        EXPECT_EQ(touchedFiles(before, after, fault.mayChange), std::vector<std::string>{});
        if (fault.logged != nullptr) {
            EXPECT_TRUE(loggedError(fault.logged)) << fault.logged;
        }
        // Rows that never save only check that the next start falls back to defaults.
        if (!fault.saved) {
            EXPECT_EQ(snapshotOf(next.roots), defaultFilters());
            continue;
        }
        EXPECT_EQ(snapshotOf(next.roots), expected);
        // The streamed message is evaluated only when the expectation fails, so front() is reached
        // only when the list is non-empty.
        EXPECT_TRUE(entries.problems.empty()) << entries.problems.front();
        for (const auto& [key, value] : fault.mustRead) {
            // at() throws for a key the file lacks, and gtest reports that as a failure of this
            // test.
            EXPECT_EQ(entries.filters.at(key), value) << key << " as the state file holds it";
        }
        if (fault.keepsNotes) {
            // The player's section must come through verbatim, with its CRLF endings.
            EXPECT_NE(rowFolder.read(kStateFile).find("[NOTES]\r\nmine = kept\r\n"), std::string::npos);
        }
    }
}

}  // namespace
