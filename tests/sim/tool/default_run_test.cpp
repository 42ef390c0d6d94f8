// The built-in scenario played on the linked plug-in, as brushwatch-sim plays
// it on the loaded module: the menu walk changes the black bear's filter and
// the quality-1 black bear gets its blip.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/tool/default_scenario.h"
#include "sim/tool/game_settings.h"
#include "sim/tool/report_writer.h"
#include "sim/tool/scenario_play.h"
#include "tests/support/simulated_game.h"

namespace {

TEST(DefaultScenario, MenuWalkTurnsTheBlackBearsFilterOnAndItGetsABlip) {
    SimulatedGame game;
    // The shipped data is copied into the game folder so the plug-in starts with the shipped
    // settings.
    std::filesystem::copy(BW_DATA_DIR, game.folder().path() / "Brushwatch", std::filesystem::copy_options::recursive);
    // Key names in the scenario resolve to the keys that the copied settings bind.
    const sim::Scenario scenario = sim::parseScenario(sim::defaultScenarioJson(), "default",
                                                      sim::readControlKeys("Brushwatch/Brushwatch.ini"));
    sim::ScenarioRunner runner(scenario, game.host());
    sim::Recorder recorder("Brushwatch/state.ini", "Brushwatch/log.txt", false);

    // Plays scenario.frames frames and captures the draw list of the screenshot frame.
    const sim::FrameCapture capture =
        sim::playScenario(runner, game.host(), recorder, scenario.frames, *scenario.screenshotFrame);
    // Waits for pending saves before the final reading, so that the last save counts in
    // stateChanges.
    game.awaitSaves();
    recorder.observeFinalState();

    const sim::Report& report = recorder.report();
    ASSERT_EQ(report.status, sim::ScriptStatus::Running) << report.scriptError;
    EXPECT_EQ(capture.frame, *scenario.screenshotFrame);
    const std::vector<std::string> deepest{"BRUSHWATCH", "Mammals", "Bears", "American Black Bear"};
    // The walk must reach the black bear's row at some point, and the last change, an empty path,
    // means the menu closed again.
    EXPECT_TRUE(std::ranges::any_of(report.menuChanges, [&](const sim::MenuChange& c) { return c.path == deepest; }));
    ASSERT_FALSE(report.menuChanges.empty());
    EXPECT_TRUE(report.menuChanges.back().path.empty());
    // Exactly one state entry changed, and its value after the walk is 6.
    ASSERT_EQ(report.stateChanges.size(), 1u);
    EXPECT_EQ(report.stateChanges[0].entry, "ANIMAL_RARITY/3717489108 (AT_BEAR_BLACK)");
    EXPECT_EQ(report.stateChanges[0].after, "6");
    // Blip groups read as a name plus its quality, e.g. "American Black Bear q1".
    const std::vector<std::string> alive = sim::blipGroups(report.aliveAtEnd);
    EXPECT_NE(std::ranges::find(alive, "American Black Bear q1"), alive.end());
    EXPECT_EQ(std::ranges::find(alive, "Gray Wolf q2"), alive.end());  // it left during the cutscene
    EXPECT_TRUE(report.logProblems.empty());
}

}  // namespace
