// The GAMEPAD section: the controller stays off unless it says enabled=1, and
// each line that Brushwatch cannot use is logged and left out.
#include "config/gamepad_config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/game_hash.h"
#include "tests/support/log_capture.h"

namespace {

using spdlog::level::err;

PadAction action(const char* name) { return gameHash(name); }

struct Row {
    const char* name;
    const char* section;  // the GAMEPAD section's lines; null: no section
    std::optional<PadBindings> pad;
    std::vector<GamepadProblem> problems;
};

TEST(GamepadConfig, SectionSwitchesTheControllerOnAndBindsActions) {
    EXPECT_EQ(action("INPUT_GAME_MENU_UP"), 0x911CB09Eu) << "the game's joaat of the lower-cased name";
    EXPECT_EQ(action("INPUT_FRONTEND_PAUSE_ALTERNATE"), 0x4A903C11u);
    const PadBindings upAndChord{
        {{Control::UP, action("INPUT_GAME_MENU_UP")}}, action("INPUT_FRONTEND_LB"), action("INPUT_FRONTEND_RT"), {}};
    const std::vector<Row> rows{
        {"no section", nullptr, std::nullopt, {}},
        {"switched off", "enabled = 0\nUP = INPUT_GAME_MENU_UP\n", std::nullopt, {}},
        {"no switch at all", "UP = INPUT_GAME_MENU_UP\n", std::nullopt, {}},
        {"a chord, and nothing held back without HOLD_BACK lines",
         "enabled = 1\nUP = INPUT_GAME_MENU_UP\nMENU = INPUT_FRONTEND_LB + INPUT_FRONTEND_RT\n",
         upAndChord,
         {}},
        {"a single action opens the menu",
         "enabled = 1\nMENU = INPUT_FRONTEND_PAUSE_ALTERNATE\n",
         PadBindings{{}, 0, action("INPUT_FRONTEND_PAUSE_ALTERNATE"), {}},
         {}},
        {"several lines bind several actions, and held-back actions in file order",
         "enabled = 1\nHOLD_BACK = INPUT_FRONTEND_LB\nSELECT = INPUT_GAME_MENU_ACCEPT\nSELECT = INPUT_FRONTEND_ACCEPT\n"
         "HOLD_BACK = INPUT_GAME_MENU_ACCEPT\n",
         PadBindings{{{Control::SELECT, action("INPUT_GAME_MENU_ACCEPT")},
                      {Control::SELECT, action("INPUT_FRONTEND_ACCEPT")}},
                     0,
                     0,
                     {action("INPUT_FRONTEND_LB"), action("INPUT_GAME_MENU_ACCEPT")}},
         {}},
        {"holdBack = 0 holds nothing back",
         "enabled = 1\nholdBack = 0\nHOLD_BACK = INPUT_FRONTEND_LB\n",
         PadBindings{},
         {}},
        {"an action name that is not one",
         "enabled = 1\nUP = DPAD_UP\nDOWN = INPUT_GAME_MENU_DOWN\n",
         PadBindings{{{Control::DOWN, action("INPUT_GAME_MENU_DOWN")}}, 0, 0, {}},
         {{GamepadProblem::Kind::UnknownAction, "UP", "DPAD_UP"}}},
        {"a lower-case action name",
         "enabled = 1\nUP = input_game_menu_up\n",
         PadBindings{},
         {{GamepadProblem::Kind::UnknownAction, "UP", "input_game_menu_up"}}},
        {"a chord with a bad half binds no chord",
         "enabled = 1\nMENU = INPUT_FRONTEND_LB + RT\n",
         PadBindings{},
         {{GamepadProblem::Kind::UnknownAction, "MENU", "RT"}}},
        {"an unknown key",
         "enabled = 1\nSELEKT = INPUT_GAME_MENU_ACCEPT\n",
         PadBindings{},
         {{GamepadProblem::Kind::UnknownKey, "SELEKT", "INPUT_GAME_MENU_ACCEPT"}}},
        {"a switch that is neither 0 nor 1 keeps the controller off",
         "enabled = yes\nUP = INPUT_GAME_MENU_UP\n",
         std::nullopt,
         {{GamepadProblem::Kind::InvalidSwitch, "enabled", "yes"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSimpleIniA settings(true, true, false);
        const std::string text = std::string("[CONTROLS]\nMENU = 0x78\n") +
                                 (row.section == nullptr ? "" : std::string("[GAMEPAD]\n") + row.section);
        ASSERT_EQ(settings.LoadData(text), SI_OK);
        LogCapture log;

        const GamepadReading reading = readGamepad(settings);

        EXPECT_EQ(reading.pad, row.pad);
        EXPECT_EQ(reading.problems, row.problems);
        std::vector<LogLine> expectedLog;
        for (const GamepadProblem& problem : row.problems) {
            expectedLog.push_back({err, messageOf(problem)});
        }
        EXPECT_EQ(log.lines(), expectedLog);
    }
}

TEST(GamepadConfig, ProblemsAreLoggedInWordsThatSayTheFix) {
    EXPECT_EQ(messageOf({GamepadProblem::Kind::UnknownAction, "UP", "DPAD_UP"}),
              "Invalid controller action in ini for key \"UP\": \"DPAD_UP\". Use an action name such as "
              "INPUT_GAME_MENU_ACCEPT");
    EXPECT_EQ(messageOf({GamepadProblem::Kind::InvalidSwitch, "enabled", "yes"}),
              "Invalid value in ini for key \"enabled\" in the GAMEPAD section: \"yes\". Use 1 or 0");
    EXPECT_EQ(messageOf({GamepadProblem::Kind::UnknownKey, "SELEKT", "X"}),
              "Unknown key SELEKT in the GAMEPAD section of the ini file. Valid keys are: enabled, holdBack, "
              "HOLD_BACK, SELECT, CANCEL, UP, DOWN, LEFT, RIGHT, MENU");
}

}  // namespace
