// The built-in scenario driven by the controller alone, with the shipped
// settings: the same menu walk as with keys. Driven either way, the game acts
// on none of the presses while the menu is open, and a key press counts once
// however late the game reports the key's own action.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "config/gamepad_config.h"
#include "config/silent_log.h"
#include "host/game_hash.h"
#include "sim/game_action_names.h"
#include "sim/tool/default_scenario.h"
#include "sim/tool/game_settings.h"
#include "sim/tool/scenario_play.h"
#include "tests/support/simulated_game.h"

namespace {

struct Played {
    sim::Report report;
    sim::FrameCapture capture;
};

// `json` played in a game folder with the shipped files, the settings' text
// first changed by `settings` where given.
Played play(const std::string& json, const std::function<std::string(std::string)>& settings = {}) {
    SimulatedGame game;
    std::filesystem::copy(BW_DATA_DIR, game.folder().path() / "Brushwatch", std::filesystem::copy_options::recursive);
    if (settings) {
        game.folder().write("Brushwatch/Brushwatch.ini", settings(game.folder().read("Brushwatch/Brushwatch.ini")));
    }
    const sim::Scenario scenario = sim::parseScenario(json, "scenario", sim::readControlKeys("Brushwatch/Brushwatch.ini"),
                                                      sim::readPadControls("Brushwatch/Brushwatch.ini"));
    sim::ScenarioRunner runner(scenario, game.host());
    sim::Recorder recorder("Brushwatch/state.ini", "Brushwatch/log.txt", true);
    Played run;
    run.capture = sim::playScenario(runner, game.host(), recorder, scenario.frames,
                                    scenario.screenshotFrame.value_or(scenario.frames - 1));
    game.awaitSaves();
    recorder.observeFinalState();
    run.report = recorder.report();
    return run;
}

// Every key event of the built-in scenario pressed on the controller instead.
std::string onThePad(std::string_view json) {
    return std::regex_replace(std::string(json), std::regex(R"("key": ")"), R"("pad": ")");
}

std::string firedText(const std::vector<sim::ActionsFired>& frames) {
    std::string text;
    for (const sim::ActionsFired& fired : frames) {
        text += fmt::format("frame {}: {}\n", fired.frame, fmt::join(fired.actions, ", "));
    }
    return text;
}

std::vector<std::string> everyFired(const std::vector<sim::ActionsFired>& frames) {
    std::vector<std::string> actions;
    for (const sim::ActionsFired& fired : frames) {
        actions.insert(actions.end(), fired.actions.begin(), fired.actions.end());
    }
    return actions;
}

bool has(const std::vector<std::string>& actions, const char* action) {
    return std::ranges::find(actions, action) != actions.end();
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

// From the frame a press opens the menu in to the one a press closes it in,
// the game sees none of the menu's buttons and keys: no whistle on D-pad up,
// no satchel on D-pad right, no sprint on A, no skipped cutscene on Enter.
TEST(GamepadScenario, WithTheShippedSettingsTheGameActsOnNoPressWhileTheMenuIsOpen) {
    std::vector<std::string> kept;
    {
        const SilentLog quiet;
        CSimpleIniA settings(true, true, false);
        ASSERT_EQ(settings.LoadFile(BW_DATA_DIR "/Brushwatch.ini"), SI_OK);
        const std::optional<PadBindings> pad = readGamepad(settings).pad;
        ASSERT_TRUE(pad);
        ASSERT_TRUE(pad->holdBack);
        kept = sim::gameActionNames({pad->kept.begin(), pad->kept.end()});
    }
    for (const std::string& json : {std::string(sim::defaultScenarioJson()), onThePad(sim::defaultScenarioJson())}) {
        SCOPED_TRACE(json == sim::defaultScenarioJson() ? "keyboard" : "controller");
        const Played run = play(json);
        EXPECT_TRUE(run.report.firedWhileMenuOpen.empty()) << firedText(run.report.firedWhileMenuOpen);
        int openFrames = 0;
        for (const sim::FrameRecord& frame : run.report.frames) {
            SCOPED_TRACE(frame.frame);
            const bool drawn = !frame.menuPath.empty();
            EXPECT_EQ(frame.allHeldBack, drawn);
            EXPECT_EQ(frame.heldBack, drawn ? kept : std::vector<std::string>{});
            openFrames += drawn ? 1 : 0;
        }
        EXPECT_GT(openFrames, 200);
    }
}

// The same walk with nothing held back shows what the game would do.
TEST(GamepadScenario, WithNothingHeldBackTheReportShowsWhatTheGameDoesWithTheMenusPresses) {
    const auto nothingHeldBack = [](std::string text) {
        return std::regex_replace(text, std::regex("holdBack=all"), "holdBack=0");
    };
    const std::vector<std::string> byKeys =
        everyFired(play(std::string(sim::defaultScenarioJson()), nothingHeldBack).report.firedWhileMenuOpen);
    const std::vector<std::string> byPad =
        everyFired(play(onThePad(sim::defaultScenarioJson()), nothingHeldBack).report.firedWhileMenuOpen);
    for (const char* action : {"INPUT_SKIP_CUTSCENE", "INPUT_QUIT", "INPUT_DOCUMENT_PAGE_PREV"}) {
        EXPECT_TRUE(has(byKeys, action)) << action;
    }
    for (const char* action : {"INPUT_WHISTLE", "INPUT_OPEN_SATCHEL_MENU", "INPUT_SPRINT", "INPUT_RELOAD",
                               "INPUT_OPEN_JOURNAL", "INPUT_SELECT_RADAR_MODE"}) {
        EXPECT_TRUE(has(byPad, action)) << action;
    }
}

// The controller opens the menu and walks to the black bear; then Enter on
// the keyboard rotates its filter. The game binds INPUT_GAME_MENU_ACCEPT to
// Enter too, and may report it in the frame after the keyboard handler saw
// the key: the filter still moves on by one setting, perfect to perfect and poor.
TEST(GamepadScenario, AKeyboardEnterRotatesOnceHoweverLateTheGameReportsItsAction) {
    for (const int keyDelay : {0, 1}) {
        SCOPED_TRACE(keyDelay);
        const Played run = play(fmt::format(R"({{
            "frames": 40, "game": {{"keyDelay": {}}},
            "events": [
                {{"frame": 1, "pad": "MENU"}}, {{"frame": 3, "pad": "DOWN"}}, {{"frame": 5, "pad": "DOWN"}},
                {{"frame": 7, "pad": "DOWN"}}, {{"frame": 9, "pad": "RIGHT"}}, {{"frame": 11, "pad": "DOWN"}},
                {{"frame": 13, "pad": "DOWN"}}, {{"frame": 15, "pad": "RIGHT"}},
                {{"frame": 20, "key": "SELECT"}}
            ]}})",
                                            keyDelay));
        ASSERT_FALSE(run.report.menuChanges.empty());
        EXPECT_EQ(run.report.menuChanges.back().path,
                  (std::vector<std::string>{"BRUSHWATCH", "Mammals", "Bears", "American Black Bear"}));
        ASSERT_EQ(run.report.stateChanges.size(), 1u);
        EXPECT_EQ(run.report.stateChanges[0].entry, "ANIMAL_RARITY/3717489108 (AT_BEAR_BLACK)");
        EXPECT_EQ(run.report.stateChanges[0].after, "5");
    }
}

}  // namespace
