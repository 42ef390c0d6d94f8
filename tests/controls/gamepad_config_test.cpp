// The GAMEPAD section: the controller stays off unless it says enabled=1, its
// keys are read in any letter case, line by line, the hold-back of earlier
// versions still means what it meant, and each line that Brushwatch cannot
// use is logged and left out.
#include "config/gamepad_config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/game_hash.h"
#include "tests/support/log_capture.h"

namespace {

using spdlog::level::err;
using spdlog::level::warn;

// Names go through the same gameHash as the reader, so even a misspelt name has a hash and the
// NotAGameAction row can expect it kept as written.
PadAction action(const char* name) { return gameHash(name); }

// One case of the table: the trace name, the GAMEPAD lines, the bindings expected (nullopt when
// the controller must stay off) and the problems expected in file order, from which the expected
// log is built.
struct Row {
    const char* name;
    const char* section;  // the GAMEPAD section's lines; null: no section
    std::optional<PadBindings> pad;
    std::vector<GamepadProblem> problems;
};

TEST(GamepadConfig, SectionSwitchesTheControllerOnAndBindsActions) {
    // Pins gameHash to fixed values, so the table's action() calls are checked against the game's
    // hashes and not only against the same function.
    EXPECT_EQ(action("INPUT_GAME_MENU_UP"), 0x911CB09Eu) << "the game's joaat of the lower-cased name";
    EXPECT_EQ(action("INPUT_FRONTEND_PAUSE_ALTERNATE"), 0x4A903C11u);
    // PadBindings in order: the (control, action) bindings; the action that must be held for the
    // MENU chord, 0 for a single-action MENU; the action that opens the menu; the hold-back mode;
    // and its list, which holds the held-back actions under Listed and the kept ones under
    // AllButKept.
    const PadBindings upAndChord{{{Control::UP, action("INPUT_GAME_MENU_UP")}},
                                 action("INPUT_FRONTEND_RB"),
                                 action("INPUT_FRONTEND_ACCEPT"),
                                 HoldBack::Listed,
                                 {}};
    // An absent section, a missing enabled line and an enabled value other than 0 or 1 all leave
    // pad empty. Inside an enabled section, each bad line is dropped on its own and the rest still
    // binds, as the DOWN binding beside the bad UP shows.
    const std::vector<Row> rows{
        {"no section", nullptr, std::nullopt, {}},
        {"switched off", "enabled = 0\nUP = INPUT_GAME_MENU_UP\n", std::nullopt, {}},
        {"no switch at all", "UP = INPUT_GAME_MENU_UP\n", std::nullopt, {}},
        {"a chord, and nothing held back without holdBack or HOLD_BACK lines",
         "enabled = 1\nUP = INPUT_GAME_MENU_UP\nMENU = INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT\n",
         upAndChord,
         {}},
        {"a single action opens the menu",
         "enabled = 1\nMENU = INPUT_FRONTEND_PAUSE_ALTERNATE\n",
         PadBindings{{}, 0, action("INPUT_FRONTEND_PAUSE_ALTERNATE"), HoldBack::Listed, {}},
         {}},
        {"several lines bind several actions, and held-back actions in file order",
         "enabled = 1\nHOLD_BACK = INPUT_FRONTEND_LB\nSELECT = INPUT_GAME_MENU_ACCEPT\nSELECT = INPUT_FRONTEND_ACCEPT\n"
         "HOLD_BACK = INPUT_GAME_MENU_ACCEPT\n",
         PadBindings{{{Control::SELECT, action("INPUT_GAME_MENU_ACCEPT")},
                      {Control::SELECT, action("INPUT_FRONTEND_ACCEPT")}},
                     0,
                     0,
                     HoldBack::Listed,
                     {action("INPUT_FRONTEND_LB"), action("INPUT_GAME_MENU_ACCEPT")}},
         {}},
        {"holdBack = 0 holds nothing back",
         "enabled = 1\nholdBack = 0\nHOLD_BACK = INPUT_FRONTEND_LB\nKEEP = INPUT_LOOK_LR\n",
         PadBindings{},
         {}},
        {"holdBack = all holds back everything but the KEEP lines; HOLD_BACK lines do nothing",
         "enabled = 1\nholdBack = all\nKEEP = INPUT_LOOK_LR\nHOLD_BACK = INPUT_FRONTEND_LB\nKEEP = INPUT_MOVE_LR\n",
         PadBindings{{}, 0, 0, HoldBack::AllButKept, {action("INPUT_LOOK_LR"), action("INPUT_MOVE_LR")}},
         {}},
        {"the earlier versions' holdBack = 1 holds back just the HOLD_BACK lines; KEEP lines do nothing",
         "enabled = 1\nholdBack = 1\nKEEP = INPUT_LOOK_LR\nHOLD_BACK = INPUT_FRONTEND_LB\n",
         PadBindings{{}, 0, 0, HoldBack::Listed, {action("INPUT_FRONTEND_LB")}},
         {}},
        {"keys in any letter case, and every line of every spelling counts",
         "ENABLED = 1\nHoldBack = ALL\nkeep = INPUT_LOOK_LR\nKEEP = INPUT_LOOK_UD\nselect = INPUT_GAME_MENU_ACCEPT\n"
         "SELECT = INPUT_FRONTEND_ACCEPT\nMenu = INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT\n",
         PadBindings{{{Control::SELECT, action("INPUT_GAME_MENU_ACCEPT")},
                      {Control::SELECT, action("INPUT_FRONTEND_ACCEPT")}},
                     action("INPUT_FRONTEND_RB"),
                     action("INPUT_FRONTEND_ACCEPT"),
                     HoldBack::AllButKept,
                     {action("INPUT_LOOK_LR"), action("INPUT_LOOK_UD")}},
         {}},
        {"a lower-case spelling above the upper-case one takes none of its lines",
         "enabled = 1\nhold_back = INPUT_FRONTEND_LB\nHOLD_BACK = INPUT_FRONTEND_RB\n",
         PadBindings{{}, 0, 0, HoldBack::Listed, {action("INPUT_FRONTEND_LB"), action("INPUT_FRONTEND_RB")}},
         {}},
        {"an action name that is not one",
         "enabled = 1\nUP = DPAD_UP\nDOWN = INPUT_GAME_MENU_DOWN\n",
         PadBindings{{{Control::DOWN, action("INPUT_GAME_MENU_DOWN")}}, 0, 0, HoldBack::Listed, {}},
         {{GamepadProblem::Kind::UnknownAction, "UP", "DPAD_UP"}}},
        {"a lower-case action name",
         "enabled = 1\nUP = input_game_menu_up\n",
         PadBindings{},
         {{GamepadProblem::Kind::UnknownAction, "UP", "input_game_menu_up"}}},
        {"a chord with a bad half binds no chord",
         "enabled = 1\nMENU = INPUT_FRONTEND_RB + A\n",
         PadBindings{},
         {{GamepadProblem::Kind::UnknownAction, "MENU", "A"}}},
        {"an unknown key, on each of its lines",
         "enabled = 1\nSELEKT = INPUT_GAME_MENU_ACCEPT\nselekt = INPUT_FRONTEND_ACCEPT\n",
         PadBindings{},
         {{GamepadProblem::Kind::UnknownKey, "SELEKT", "INPUT_GAME_MENU_ACCEPT"},
          {GamepadProblem::Kind::UnknownKey, "selekt", "INPUT_FRONTEND_ACCEPT"}}},
        {"a switch that is neither 0 nor 1 keeps the controller off",
         "enabled = yes\nUP = INPUT_GAME_MENU_UP\n",
         std::nullopt,
         {{GamepadProblem::Kind::InvalidSwitch, "enabled", "yes"}}},
        {"a holdBack that is none of all, 1 and 0 reads the HOLD_BACK lines, as no holdBack does",
         "enabled = 1\nholdBack = yes\nHOLD_BACK = INPUT_FRONTEND_LB\n",
         PadBindings{{}, 0, 0, HoldBack::Listed, {action("INPUT_FRONTEND_LB")}},
         {{GamepadProblem::Kind::InvalidHoldBack, "holdBack", "yes"}}},
        {"a value with a comment after it is read without the comment, with a warning",
         "enabled = 1 ; on\nholdBack = all # as the game's menus\nKEEP = INPUT_LOOK_LR ; camera\n"
         "MENU = INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT ; RB + A\n",
         PadBindings{{}, action("INPUT_FRONTEND_RB"), action("INPUT_FRONTEND_ACCEPT"), HoldBack::AllButKept,
                     {action("INPUT_LOOK_LR")}},
         {{GamepadProblem::Kind::CommentAfterValue, "enabled", "1 ; on"},
          {GamepadProblem::Kind::CommentAfterValue, "holdBack", "all # as the game's menus"},
          {GamepadProblem::Kind::CommentAfterValue, "KEEP", "INPUT_LOOK_LR ; camera"},
          {GamepadProblem::Kind::CommentAfterValue, "MENU", "INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT ; RB + A"}}},
        {"a comment without a blank before it stays part of the value",
         "enabled = 1\nUP = INPUT_GAME_MENU_UP;up\n",
         PadBindings{},
         {{GamepadProblem::Kind::UnknownAction, "UP", "INPUT_GAME_MENU_UP;up"}}},
        {"an action the game does not have is kept as written, with a warning, in bindings, chords and lists",
         "enabled = 1\nholdBack = all\nSELECT = INPUT_GAME_MENU_ACEPT\nKEEP = INPUT_LOOK_LRR\n"
         "MENU = INPUT_FRONTEND_RBB + INPUT_FRONTEND_ACCEPT\n",
         PadBindings{{{Control::SELECT, action("INPUT_GAME_MENU_ACEPT")}},
                     action("INPUT_FRONTEND_RBB"),
                     action("INPUT_FRONTEND_ACCEPT"),
                     HoldBack::AllButKept,
                     {action("INPUT_LOOK_LRR")}},
         {{GamepadProblem::Kind::NotAGameAction, "SELECT", "INPUT_GAME_MENU_ACEPT"},
          {GamepadProblem::Kind::NotAGameAction, "KEEP", "INPUT_LOOK_LRR"},
          {GamepadProblem::Kind::NotAGameAction, "MENU", "INPUT_FRONTEND_RBB"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // UTF-8, multi-key and no multi-line values, by SimpleIni's constructor arguments.
        // Multi-key keeps every SELECT, KEEP and HOLD_BACK line rather than only the last, which
        // the several-line rows need.
        CSimpleIniA settings(true, true, false);
        // Every case carries a CONTROLS section ahead of its own, so the reader has to pick out
        // GAMEPAD and report nothing about other sections; a null section leaves the GAMEPAD
        // header out altogether.
        const std::string text = std::string("[CONTROLS]\nMENU = 0x78\n") +
                                 (row.section == nullptr ? "" : std::string("[GAMEPAD]\n") + row.section);
        // A fixture SimpleIni cannot load stops this row instead of being compared as an empty
        // document.
        ASSERT_EQ(settings.LoadData(text), SI_OK);
        // Captured only from here on, so the load above adds no lines and the log holds just what
        // readGamepad writes.
        LogCapture log;

        const GamepadReading reading = readGamepad(settings);

        EXPECT_EQ(reading.pad, row.pad);
        EXPECT_EQ(reading.problems, row.problems);
        // One log line per problem, in the same order, at warning level where isWarning says so
        // and error otherwise, worded by messageOf; any extra or missing line fails the row.
        std::vector<LogLine> expectedLog;
        for (const GamepadProblem& problem : row.problems) {
            expectedLog.push_back({isWarning(problem.kind) ? warn : err, messageOf(problem)});
        }
        EXPECT_EQ(log.lines(), expectedLog);
    }
}

// Each message names the key and the value as written and says what to write instead.
TEST(GamepadConfig, ProblemsAreLoggedInWordsThatSayTheFix) {
    EXPECT_EQ(messageOf({GamepadProblem::Kind::UnknownAction, "UP", "DPAD_UP"}),
              "Invalid controller action in ini for key \"UP\": \"DPAD_UP\". Use an action name such as "
              "INPUT_GAME_MENU_ACCEPT");
    EXPECT_EQ(messageOf({GamepadProblem::Kind::InvalidSwitch, "enabled", "yes"}),
              "Invalid value in ini for key \"enabled\" in the GAMEPAD section: \"yes\". Use 1 or 0");
    EXPECT_EQ(messageOf({GamepadProblem::Kind::InvalidHoldBack, "holdBack", "yes"}),
              "Invalid value in ini for key \"holdBack\" in the GAMEPAD section: \"yes\". Use all, 1 or 0");
    // A misspelt action gets a suggestion when a game action lies close, as ACEPT does to ACCEPT;
    // a name far from all of them gets the spelling advice below instead.
    EXPECT_EQ(messageOf({GamepadProblem::Kind::NotAGameAction, "SELECT", "INPUT_GAME_MENU_ACEPT"}),
              "Controller action \"INPUT_GAME_MENU_ACEPT\" of key \"SELECT\" in the GAMEPAD section is not one of "
              "the game's actions, so it never fires. Did you mean INPUT_GAME_MENU_ACCEPT?");
    EXPECT_EQ(messageOf({GamepadProblem::Kind::NotAGameAction, "KEEP", "INPUT_NOTHING_OF_THE_SORT_AT_ALL"}),
              "Controller action \"INPUT_NOTHING_OF_THE_SORT_AT_ALL\" of key \"KEEP\" in the GAMEPAD section is not "
              "one of the game's actions, so it never fires. Check its spelling against the game's action names");
    // The message quotes both the part that is read, which ends at the blank before the comment
    // sign, and the whole raw value.
    EXPECT_EQ(messageOf({GamepadProblem::Kind::CommentAfterValue, "enabled", "1 ; on"}),
              "Comment after the value of key \"enabled\" in the GAMEPAD section: Brushwatch reads \"1\" and ignores "
              "the rest of \"1 ; on\". Put comments on a line of their own");
    // The unknown key's value does not appear in the message; the valid keys are listed in a fixed
    // order.
    EXPECT_EQ(messageOf({GamepadProblem::Kind::UnknownKey, "SELEKT", "X"}),
              "Unknown key SELEKT in the GAMEPAD section of the ini file. Valid keys are: enabled, holdBack, KEEP, "
              "HOLD_BACK, SELECT, CANCEL, UP, DOWN, LEFT, RIGHT, MENU");
}

}  // namespace
