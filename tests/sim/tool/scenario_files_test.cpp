// A scenario that carries its own Brushwatch.ini and state file runs with
// them, and never writes outside its game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "sim/tool/game_settings.h"
#include "sim/tool/scenario_files.h"
#include "sim/tool/scenario_play.h"
#include "tests/support/simulated_game.h"

namespace {

namespace fs = std::filesystem;

// F3 opens the menu and Enter selects; the amphibians were saved as 3, and
// Amphibians is the first row of the English root menu.
constexpr const char* kOwnFiles = R"({
    "frames": 8,
    "settings": ["[GENERAL]", "logLevel=info", "[CONTROLS]", "MENU=0x72", "SELECT=0x0D"],
    "state": "[CATEGORY_RARITY]\nCA_AMPHIBIAN = 3\n",
    "events": [{"frame": 2, "key": "MENU"}, {"frame": 4, "key": "SELECT"}]
})";

TEST(ScenarioFiles, ScenarioWithItsOwnSettingsAndStateRuns) {
    SimulatedGame game;
    fs::copy(BW_DATA_DIR, game.folder().path() / "Brushwatch", fs::copy_options::recursive);
    // The game folder's own bindings (F9) would not open the menu: the scenario's (F3) must.
    const sim::Scenario scenario =
        sim::parseScenario(kOwnFiles, "own.json", sim::readControlKeys("Brushwatch/Brushwatch.ini"));
    sim::writeScenarioFiles(scenario, game.folder().path());
    sim::ScenarioRunner runner(scenario, game.host());
    sim::Recorder recorder("Brushwatch/state.ini", "Brushwatch/log.txt", false);

    sim::playScenario(runner, game.host(), recorder, scenario.frames, scenario.frames - 1);
    game.awaitSaves();
    recorder.observeFinalState();

    const sim::Report& report = recorder.report();
    ASSERT_EQ(report.status, sim::ScriptStatus::Running) << report.scriptError;
    ASSERT_FALSE(report.menuChanges.empty());
    EXPECT_EQ(report.menuChanges.front().path, (std::vector<std::string>{"BRUSHWATCH", "Amphibians"}));
    const auto amphibians = std::ranges::find(report.stateChanges, std::string("CATEGORY_RARITY/CA_AMPHIBIAN"),
                                              &sim::StateChange::entry);
    ASSERT_NE(amphibians, report.stateChanges.end());
    EXPECT_EQ(amphibians->before, "3");
    EXPECT_EQ(amphibians->after, "4");
    EXPECT_TRUE(report.logProblems.empty());
}

TEST(ScenarioFiles, StateFileOutsideTheGameFolderIsRefused) {
    GameFolder folder;
    fs::create_directories(folder.path() / "game");
    for (const char* stateFile : {"../outside.ini", "Brushwatch/../../outside.ini"}) {
        SCOPED_TRACE(stateFile);
        sim::Scenario scenario;
        scenario.settings = std::string("[GENERAL]\nstateFilePath=") + stateFile + "\n[CONTROLS]\nMENU=0x78\n";
        scenario.state = "[CATEGORY_RARITY]\nCA_BIRD = 1\n";

        EXPECT_THROW(sim::writeScenarioFiles(scenario, folder.path() / "game"), std::runtime_error);
        EXPECT_FALSE(folder.exists("outside.ini"));
    }
}

}  // namespace
