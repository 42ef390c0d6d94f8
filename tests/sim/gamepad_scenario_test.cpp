// The built-in scenario driven by the controller alone, with the shipped
// settings: the same menu walk as with keys, and the game's actions held back
// exactly while the menu is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "sim/default_scenario.h"
#include "sim/game_settings.h"
#include "sim/scenario_play.h"
#include "tests/support/simulated_game.h"

namespace {

struct Played {
    sim::Report report;
    sim::FrameCapture capture;
};

Played play(const std::string& json) {
    SimulatedGame game;
    std::filesystem::copy(BW_DATA_DIR, game.folder().path() / "Brushwatch", std::filesystem::copy_options::recursive);
    const sim::Scenario scenario = sim::parseScenario(json, "scenario", sim::readControlKeys("Brushwatch/Brushwatch.ini"),
                                                      sim::readPadControls("Brushwatch/Brushwatch.ini"));
    sim::ScenarioRunner runner(scenario, game.host());
    sim::Recorder recorder("Brushwatch/state.ini", "Brushwatch/log.txt", true);
    Played run;
    run.capture = sim::playScenario(runner, game.host(), recorder, scenario.frames, *scenario.screenshotFrame);
    game.awaitSaves();
    recorder.observeFinalState();
    run.report = recorder.report();
    return run;
}

// Every key event of the built-in scenario pressed on the controller instead.
std::string onThePad(std::string_view json) {
    return std::regex_replace(std::string(json), std::regex(R"("key": ")"), R"("pad": ")");
}

TEST(GamepadScenario, ControllerAloneWalksTheMenuAsTheKeysDo) {
    const Played keys = play(std::string(sim::defaultScenarioJson()));
    const Played pad = play(onThePad(sim::defaultScenarioJson()));

    ASSERT_EQ(pad.report.status, sim::ScriptStatus::Running) << pad.report.scriptError;
    ASSERT_GE(pad.report.menuChanges.size(), 2u);
    EXPECT_EQ(pad.report.menuChanges.front().path.front(), "BRUSHWATCH");
    EXPECT_TRUE(pad.report.menuChanges.back().path.empty());  // closed again
    ASSERT_EQ(pad.report.stateChanges.size(), 1u);            // the filter rotated and was saved
    EXPECT_EQ(pad.report.stateChanges[0].after, "6");
    EXPECT_TRUE(pad.report.logProblems.empty());

    ASSERT_EQ(pad.report.menuChanges.size(), keys.report.menuChanges.size());
    for (size_t i = 0; i < keys.report.menuChanges.size(); ++i) {
        EXPECT_EQ(pad.report.menuChanges[i].frame, keys.report.menuChanges[i].frame);
        EXPECT_EQ(pad.report.menuChanges[i].path, keys.report.menuChanges[i].path);
    }
    // The screenshot's frame draws the same menu, draw call for draw call.
    ASSERT_EQ(pad.capture.displayList.size(), keys.capture.displayList.size());
    EXPECT_FALSE(pad.capture.displayList.empty());
    for (size_t i = 0; i < keys.capture.displayList.size(); ++i) {
        EXPECT_EQ(pad.capture.displayList[i].index(), keys.capture.displayList[i].index()) << i;
        if (const auto* text = std::get_if<sim::DisplayText>(&keys.capture.displayList[i])) {
            EXPECT_EQ(std::get<sim::DisplayText>(pad.capture.displayList[i]).text, text->text) << i;
        }
    }
}

// Every frame that draws the menu holds back, from the one the opening press
// opens it in to the one the closing press closes it in.
TEST(GamepadScenario, EveryHeldBackActionIsDisabledInEachFrameTheMenuIsOpenAndInNoOther) {
    const std::vector<std::string> shipped{
        "INPUT_GAME_MENU_CANCEL", "INPUT_GAME_MENU_ACCEPT", "INPUT_GAME_MENU_DOWN", "INPUT_GAME_MENU_RIGHT",
        "INPUT_FRONTEND_RT",      "INPUT_GAME_MENU_UP",     "INPUT_GAME_MENU_LEFT", "INPUT_FRONTEND_ACCEPT",
        "INPUT_FRONTEND_CANCEL",  "INPUT_FRONTEND_LB"};
    for (const std::string& json : {std::string(sim::defaultScenarioJson()), onThePad(sim::defaultScenarioJson())}) {
        const Played run = play(json);
        int openFrames = 0;
        for (const sim::FrameRecord& frame : run.report.frames) {
            SCOPED_TRACE(frame.frame);
            const bool drawn = !frame.menuPath.empty();
            std::vector<std::string> held = frame.heldBack;
            std::vector<std::string> expected = drawn ? shipped : std::vector<std::string>{};
            std::ranges::sort(held);
            std::ranges::sort(expected);
            EXPECT_EQ(held, expected);
            openFrames += drawn ? 1 : 0;
        }
        EXPECT_GT(openFrames, 200);
    }
}

}  // namespace
