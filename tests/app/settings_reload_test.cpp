/*
 * Drives reloadEditedSettings on a PluginState with a clock the test controls. A changed file is
 * read only once it has stood still for two looks a second apart, and the reading is swapped in on
 * the frame after. A refused reading keeps the running settings until the file changes again. The
 * tests cover a rebound key, a broken edit, a language switch under an open menu, each GENERAL
 * setting, the state file, unchanged files and every editor's save pattern.
 */
#include "app/settings_reload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "catalogue/info.h"
#include "menu/imenu.h"
#include "menu/imenu_item.h"
#include "sim/editor_save.h"
#include "sim/sim_host.h"
#include "plugin/plugin_state.h"
#include "tests/input/key_messages.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/game_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/state_saver_probe.h"

namespace {
namespace settings_reload_test {

using namespace std::chrono_literals;
using Clock = FileWatch::Clock;

constexpr uint32_t kF8 = 0x77;
constexpr uint32_t kEnter = 0x0D;
constexpr uint32_t kDown = 0x28;
constexpr uint32_t kUp = 0x26;
constexpr uint32_t kRight = 0x27;
constexpr uint32_t kDeerType = 0xE18F4BED;

constexpr const char* kGeneral = "[GENERAL]\r\nlogLevel = debug\r\n\r\n";
constexpr const char* kKeys =
    "SELECT = 0x0D\r\nCANCEL = 0x08\r\nUP = 0x26\r\nDOWN = 0x28\r\nLEFT = 0x25\r\nRIGHT = 0x27\r\n";
constexpr const char* kFrenchFile = "Brushwatch/Langs/fr.ini";

// The menu key is written in decimal by std::to_string: kF8 gives MENU = 119, while the other keys
// stay hexadecimal from kKeys.
std::string settingsWith(const std::string& general, uint32_t menuKey) {
    return general + "[CONTROLS]\r\nMENU = " + std::to_string(menuKey) + "\r\n" + kKeys;
}

// Root rows in English: Amphibians, Birds, Fish, Mammals, Reptiles; in French
// the mammals move up: Amphibiens, Mammifères, Oiseaux, Poissons, Reptiles.
constexpr const char* kEnglishNames =
    "[GENERAL]\r\nLOCALE = en\r\n[LANG]\r\nCA_BIRD = Birds\r\nCA_FISH = Fish\r\nCA_MAMMAL = Mammals\r\n"
    "CA_REPTILE = Reptiles\r\nCA_AMPHIBIAN = Amphibians\r\nCA_DEER = Deer\r\nAT_DEER = White-tailed Deer\r\n";
constexpr const char* kFrenchNames =
    "[GENERAL]\r\nLOCALE = fr\r\n[LANG]\r\nCA_BIRD = Oiseaux\r\nCA_FISH = Poissons\r\nCA_MAMMAL = Mammifères\r\n"
    "CA_REPTILE = Reptiles\r\nCA_AMPHIBIAN = Amphibiens\r\nCA_DEER = Cerfs\r\nAT_DEER = Cerf de Virginie\r\n";

// True when any MENU binding carries `key`; a reload that added a binding but kept the old one
// would still pass, so the tests also check that the old key is gone.
bool menuKeyIs(const PluginState& state, uint32_t key) {
    return std::ranges::any_of(state.controlBindings, [key](const ControlBinding& binding) {
        return binding.control == Control::MENU && binding.keyCode == static_cast<int32_t>(key);
    });
}

const IMenuItem& selectedRow(const IMenu& menu) { return menu.getItem(menu.getSelectedIndex()); }

// The byte counts of the settings file that the log says each reading took.
std::vector<size_t> settingsReadings(const LogCapture& log) {
    // Static, so the pattern is compiled once; it captures the byte count in the parentheses after
    // the file name.
    static const std::regex reloaded(R"(^Reloaded \S+ \((\d+) bytes\))");
    std::vector<size_t> sizes;
    for (const std::string& text : log.texts()) {
        std::smatch match;
        if (std::regex_search(text, match, reloaded)) {
            sizes.push_back(std::stoul(match[1]));
        } else if (text.starts_with("Brushwatch kept its settings")) {
            sizes.push_back(0);
        }
    }
    return sizes;
}

// A game folder with the English names, and the plug-in's state in it. Time
// is the test's: an hour ahead of the clock, so that the frames' own looks
// never come due meanwhile.
class SettingsReload : public testing::Test {
protected:
    SettingsReload() { start(settingsWith(kGeneral, kF9)); }
    ~SettingsReload() override { clearKeyState(); }

    void start(const std::string& settings) {
        // The old state is dropped before the host is reset, and a new one is made only after the
        // files hold the given settings and both name files.
        state_.reset();
        sim::host().reset();
        folder_.write(kSettingsFile, settings);
        folder_.write(kEnglishFile, kEnglishNames);
        folder_.write(kFrenchFile, kFrenchNames);
        state_ = std::make_unique<PluginState>();
        clearKeyState();
        // Cleared last, so lines the new state logs while it starts never count in logged or
        // settingsReadings.
        log_.clear();
    }
    // Looks at the files as a second of frames does.
    void lookAfterASecond() {
        now_ += 1s;
        reloadEditedSettings(*state_, now_);
    }
    // Writes `text` to `file` with a comment line of its own after it: a
    // file's time may not move between two writes a millisecond apart, and
    // the watch then tells them apart by their sizes.
    void write(const std::filesystem::path& file, const std::string& text) {
        // The first write appends a line of one semicolon and the second a line of two, so two
        // writes of the same text still differ in size by one byte.
        folder_.write(file, text + std::string(++writes_, ';') + "\r\n");
    }
    // The frame after a reading, which swaps it in.
    void nextFrame() { reloadEditedSettings(*state_, now_ + 16ms); }
    // Saves `text` to `file` and lets it stand still for two looks; the frame after the second swaps it in.
    void save(const std::filesystem::path& file, const std::string& text) {
        write(file, text);
        lookAfterASecond();
        lookAfterASecond();
        // Leaves now_ two seconds later; the swap frame at now_ + 16 ms does not move now_.
        nextFrame();
    }
    void tap(uint32_t key) {
        pressKey(key);
        releaseKey(key);
        runFrame(*state_);
    }
    std::vector<std::string> logged(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& text : log_.texts()) {
            if (text.find(part) != std::string::npos) {
                found.push_back(text);
            }
        }
        return found;
    }

    GameFolder folder_;
    LogCapture log_;
    std::unique_ptr<PluginState> state_;
    Clock::time_point now_ = Clock::now() + 1h;
    size_t writes_ = 0;
};

TEST_F(SettingsReload, AnEditedKeyWorksOnceTheFileHasStoodStill) {
    write(kSettingsFile, settingsWith(kGeneral, kF8));
    lookAfterASecond();
    EXPECT_TRUE(menuKeyIs(*state_, kF9)) << "read only once it stood still for two looks";
    lookAfterASecond();
    EXPECT_TRUE(menuKeyIs(*state_, kF9)) << "read in this frame, swapped in in the next";
    nextFrame();
    EXPECT_TRUE(menuKeyIs(*state_, kF8));
    EXPECT_FALSE(menuKeyIs(*state_, kF9));
    // Only the rebound key is tapped: the menu opening on F8 shows that the new binding is in use,
    // not just stored.
    tap(kF8);
    EXPECT_TRUE(isMenuOpen(state_->menuStack));
    // The opening parenthesis is part of the match, so only the reload line with its byte count is
    // counted, once for the one edit.
    EXPECT_EQ(logged("Reloaded Brushwatch/Brushwatch.ini (").size(), 1u);
    EXPECT_EQ(logged("CONTROLS keys").size(), 1u);
}

TEST_F(SettingsReload, ABrokenEditKeepsTheRunningSettingsUntilTheNextSave) {
    // The CONTROLS header removed: its keys now stand in GENERAL, from line 4 on.
    save(kSettingsFile, std::string(kGeneral) + "MENU = 0x77\r\n" + kKeys);
    EXPECT_TRUE(menuKeyIs(*state_, kF9));
    const std::string kept = "Brushwatch kept its settings: Brushwatch.ini line 4: no [CONTROLS] section";
    EXPECT_EQ(logged(kept).size(), 1u);
    // A frame is run so that the refusal is drawn on screen as well as logged.
    runFrame(*state_);
    const std::vector<std::string> drawn = drawnTexts(sim::host());
    EXPECT_TRUE(std::ranges::any_of(drawn, [&kept](const std::string& text) { return text.starts_with(kept); }))
        << "on screen";
    tap(kF9);
    EXPECT_TRUE(isMenuOpen(state_->menuStack)) << "the old key still opens the menu";
    tap(kF9);

    lookAfterASecond();
    lookAfterASecond();
    // Both looks find the same refused file, so no second kept-its-settings line is logged.
    EXPECT_EQ(logged(kept).size(), 1u) << "a refused edit is not read again until it changes";

    save(kSettingsFile, settingsWith(kGeneral, kF8));
    EXPECT_TRUE(menuKeyIs(*state_, kF8)) << "the fixed file applies";
}

TEST_F(SettingsReload, ALanguageSwitchKeepsTheOpenMenuAtItsRowsAndRenamesTheBlips) {
    const int32_t deer = sim::host().world.addPed({.model = kDeerType, .quality = 2});
    runFrame(*state_);
    ASSERT_EQ(sim::host().world.blips().size(), 1u);
    EXPECT_EQ(sim::host().world.blips().begin()->second.name, "White-tailed Deer");
    tap(kF9);
    // From Amphibians at row 0, three downs reach Mammals at row 3, and Right opens its submenu.
    for (int i = 0; i < 3; ++i) {
        tap(kDown);
    }
    tap(kRight);
    tap(kUp);  // wraps to the last row
    ASSERT_EQ(state_->menuStack.size(), 2u);
    ASSERT_EQ(selectedRow(*state_->menuStack[0]).getText(), "Mammals");
    EXPECT_EQ(state_->menuStack[0]->getSelectedIndex(), 3u);
    // Kept as a pointer, so the check after the switch shows that the same info object is still
    // selected, not just a row bearing a new name.
    const IInfo* deerCategory = selectedRow(*state_->menuStack[1]).getInfo();
    ASSERT_EQ(selectedRow(*state_->menuStack[1]).getText(), "Deer");

    // GENERAL appears twice here, the second section adding langFilePath; the menu key stays F9,
    // so only the language changes.
    save(kSettingsFile, settingsWith(std::string(kGeneral) + "[GENERAL]\r\nlangFilePath = " + kFrenchFile + "\r\n",
                                     kF9));

    ASSERT_EQ(state_->menuStack.size(), 2u) << "the same menus stay open";
    EXPECT_EQ(state_->menuStack[0], state_->rootMenu.get());
    EXPECT_EQ(selectedRow(*state_->menuStack[0]).getText(), "Mammifères");
    // Mammifères is second in French, so the selection follows the row from index 3 to index 1.
    EXPECT_EQ(state_->menuStack[0]->getSelectedIndex(), 1u) << "in the new order";
    EXPECT_EQ(selectedRow(*state_->menuStack[1]).getInfo(), deerCategory);
    EXPECT_EQ(selectedRow(*state_->menuStack[1]).getText(), "Cerfs");
    EXPECT_EQ(sim::host().world.blips().begin()->second.entity, deer);
    // Renamed without a runFrame: the reload itself updates blips that are already on the map.
    EXPECT_EQ(sim::host().world.blips().begin()->second.name, "Cerf de Virginie") << "the blip already on the map";
    runFrame(*state_);
    const std::vector<std::string> drawn = drawnTexts(sim::host());
    EXPECT_NE(std::ranges::find(drawn, "Amphibiens"), drawn.end());
    EXPECT_NE(std::ranges::find(drawn, "Cerfs"), drawn.end());
    EXPECT_EQ(logged("names from Brushwatch/Langs/fr.ini").size(), 1u);

    // An edit of the file now in use renames again.
    save(kFrenchFile, std::string(kFrenchNames) + "AT_DEER = Cerf\r\n");
    EXPECT_EQ(sim::host().world.blips().begin()->second.name, "Cerf");
}

TEST_F(SettingsReload, EachSettingChangesWhatItNames) {
    struct Change {
        const char* name;
        std::string general;
        std::function<bool(const PluginState&)> applied;
    };
    const std::vector<Change> changes{
        {"log level", "[GENERAL]\r\nlogLevel = trace\r\n\r\n",
         [](const PluginState&) { return spdlog::get_level() == spdlog::level::trace; }},
        {"controller", std::string(kGeneral) + "[GAMEPAD]\r\nenabled = 1\r\n\r\n",
         [](const PluginState& state) { return state.gamepad.pad.has_value(); }},
        {"state file, from the next start", std::string(kGeneral) + "[GENERAL]\r\nstateFilePath = Brushwatch/b.ini\r\n",
         [](const PluginState& state) { return state.options.stateFile() == std::filesystem::path(kStateFile); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A fresh start for each case also clears the log, so each case counts only its own
        // reload.
        start(settingsWith(kGeneral, kF9));
        save(kSettingsFile, settingsWith(change.general, kF9));
        EXPECT_TRUE(change.applied(*state_));
        EXPECT_EQ(logged("Reloaded Brushwatch/Brushwatch.ini").size(), 1u);
    }
    // Only the last case's log is left after the loop, which is why the state file case comes
    // last.
    EXPECT_EQ(logged("stateFilePath now names Brushwatch/b.ini").size(), 1u);
    // The log level is process-wide; trace from the first case would otherwise stay in force for
    // later tests.
    spdlog::set_level(spdlog::level::info);
}

TEST_F(SettingsReload, TheStateFileIsNeverReadAgain) {
    IInfo& birds = *state_->infos.front();
    const QualityFilter before = birds.getQualityFilter();
    // Done first so that no pending save of the writer lands after the test's own state file and
    // replaces it.
    awaitSaves(state_->stateWriter);
    folder_.write(kStateFile, "[CATEGORY_RARITY]\r\nCA_BIRD = 7\r\n");
    save(kSettingsFile, settingsWith(kGeneral, kF8));
    // The file sets CA_BIRD to 7, yet the filter is unchanged after a reload of the settings.
    EXPECT_EQ(birds.getQualityFilter(), before);
}

TEST_F(SettingsReload, FilesThatNeverChangeCostNoNativeAndNoLogLine) {
    sim::host().beginFrame();
    for (int i = 0; i < 5; ++i) {
        lookAfterASecond();
        // menuOpening is passed as true as well, so neither path may call a native or log while
        // nothing has changed.
        reloadEditedSettings(*state_, now_, /*menuOpening=*/true);
    }
    EXPECT_EQ(sim::host().calls().size(), 0u);
    EXPECT_TRUE(log_.texts().empty());
}

// Editors save in steps; whatever the time between them, the plug-in reads
// the saved file once, whole. Frames come every 16 ms of the test's time.
TEST_F(SettingsReload, EveryEditorsSaveIsReadOnceAndWhole) {
    // The old text is longer, so a rewrite in place leaves its tail for a while.
    const std::string original = settingsWith(kGeneral, kF9) + "; " + std::string(200, '-') + "\r\n";
    const std::string edited = settingsWith(kGeneral, kF8);
    // Each pattern is tried with its steps at once, 10 ms apart and 600 ms apart, each combination
    // on a fresh start.
    for (const sim::SavePattern pattern : sim::allSavePatterns()) {
        for (const Clock::duration between : {Clock::duration(0ms), Clock::duration(10ms), Clock::duration(600ms)}) {
            SCOPED_TRACE(std::string(sim::nameOf(pattern)) + ", " +
                         std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(between).count()) +
                         " ms between steps");
            start(original);
            const auto steps = sim::saveSteps(kSettingsFile, edited, pattern);
            const Clock::time_point began = now_;
            size_t done = 0;
            for (Clock::time_point frame = began; frame < began + 4s; frame += 16ms) {
                // Step k runs in the first frame at or after k times the gap: at 600 ms the second
                // step runs at 608 ms, and at 0 ms every step runs in the first frame.
                while (done < steps.size() && began + between * static_cast<int>(done) <= frame) {
                    steps[done++]();
                }
                reloadEditedSettings(*state_, frame);
            }
            // start does not reset now_, so each combination begins where the last one ended.
            now_ = began + 4s;
            // A single entry equal to the edited size rules out partial readings, refusals and a
            // second reading.
            EXPECT_EQ(settingsReadings(log_), std::vector<size_t>{edited.size()})
                << "one reading, of the whole saved file";
            EXPECT_TRUE(menuKeyIs(*state_, kF8)) << "the saved file applied";
        }
    }
}

}  // namespace settings_reload_test
}  // namespace
