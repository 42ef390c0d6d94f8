// The GAMEPAD section: the controller stays off unless it is switched on, its
// keys are read in any letter case, line by line, its values name buttons or
// actions, and each line that Brushwatch cannot use is logged and left out.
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

// Checks readGamepad, describeController and messageOf against a GAMEPAD section in a settings
// text parsed with SimpleIni. Each table row goes through readSection and is read once. The test
// then compares the bindings, the problem list, the unusable chords and the captured log. The log
// must hold each problem once, in order, at the level isWarning picks and in the words messageOf
// gives. action turns an action name into its PadAction through gameHash, so expected bindings are
// written by name. The last two tests fix the start-up summary and the wording for each problem
// kind.
PadAction action(const char* name) { return gameHash(name); }

// One table case. pad is nullopt where the controller stays off. problems lists each rejected or
// warned line in the order readGamepad reports them.
struct Row {
    const char* name;
    const char* section;  // the GAMEPAD section's lines; null: no section
    std::optional<PadBindings> pad;
    std::vector<GamepadProblem> problems;
    // Chord controls left with no chord because their line failed; empty unless a row sets it.
    std::vector<Control> unusableChords = {};
};

// Reads `section` as the GAMEPAD section of a settings file, with the log captured.
GamepadReading readSection(const char* section, LogCapture& log) {
    // UTF-8 input with repeated keys allowed, which the rows need for several SELECT, KEEP or
    // BLIPS lines, and with multi-line values off.
    CSimpleIniA settings(true, true, false);
    // A CONTROLS section always comes first, so every text is a loadable settings file. A null
    // section also leaves out the GAMEPAD header, which is what the no-section row tests.
    const std::string text =
        std::string("[CONTROLS]\nMENU = 0x78\n") + (section == nullptr ? "" : std::string("[GAMEPAD]\n") + section);
    // If parsing failed, the row would compare an empty reading and prove nothing, so the load
    // itself is checked.
    EXPECT_EQ(settings.LoadData(text), SI_OK);
    // Cleared after parsing, so the captured log holds only what readGamepad writes.
    log.clear();
    return readGamepad(settings);
}

TEST(GamepadConfig, SectionSwitchesTheControllerOnAndBindsButtonsAndActions) {
    // The rows compare hashes with hashes, so fixed values here are the one place a change to
    // gameHash itself shows up.
    EXPECT_EQ(action("INPUT_GAME_MENU_UP"), 0x911CB09Eu) << "the game's joaat of the lower-cased name";
    EXPECT_EQ(action("INPUT_FRONTEND_PAUSE_ALTERNATE"), 0x4A903C11u);
    // The chord the MENU rows expect: RB first, then accept, in that order.
    const PadChord rbAndA{action("INPUT_FRONTEND_RB"), action("INPUT_FRONTEND_ACCEPT")};
    // Fields in order: the button bindings in file order, the menu chord, the blips chord, whether
    // everything but the KEEP list is held back, and the KEEP list. true is what a section with no
    // holdBack line gives.
    const PadBindings upAndChord{{{Control::UP, action("INPUT_GAME_MENU_UP")}}, rbAndA, {}, true, {}};
    // Rows to note. A MENU with a single action gives a chord whose first half is 0. Button names
    // map to menu actions when bound alone but to frontend actions inside chords, so A means
    // INPUT_GAME_MENU_ACCEPT alone and INPUT_FRONTEND_ACCEPT in RB + A. A bad half drops the whole
    // chord and lists MENU as unusable, while a good BLIPS line beside a bad one still binds. A
    // comment is cut off only when a blank comes before its ; or #. A misspelt INPUT_ name is kept
    // as its hash with a NotAGameAction warning.
    const std::vector<Row> rows{
        {"no section", nullptr, std::nullopt, {}},
        {"switched off", "enabled = 0\nUP = INPUT_GAME_MENU_UP\n", std::nullopt, {}},
        {"no switch at all", "UP = INPUT_GAME_MENU_UP\n", std::nullopt, {}},
        {"a chord, and everything held back without a holdBack line",
         "enabled = 1\nUP = INPUT_GAME_MENU_UP\nMENU = INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT\n",
         upAndChord,
         {}},
        {"a single action opens the menu",
         "enabled = 1\nMENU = INPUT_FRONTEND_PAUSE_ALTERNATE\n",
         PadBindings{{}, {0, action("INPUT_FRONTEND_PAUSE_ALTERNATE")}, {}, true, {}},
         {}},
        {"several lines bind several actions, in file order",
         "enabled = 1\nSELECT = INPUT_GAME_MENU_ACCEPT\nUNDO = INPUT_GAME_MENU_OPTION\nSELECT = INPUT_FRONTEND_ACCEPT\n",
         PadBindings{{{Control::SELECT, action("INPUT_GAME_MENU_ACCEPT")},
                      {Control::UNDO, action("INPUT_GAME_MENU_OPTION")},
                      {Control::SELECT, action("INPUT_FRONTEND_ACCEPT")}},
                     {},
                     {},
                     true,
                     {}},
         {}},
        {"holdBack = 0 holds nothing back, so the KEEP lines keep nothing",
         "enabled = 1\nholdBack = 0\nKEEP = INPUT_LOOK_LR\n",
         PadBindings{{}, {}, {}, false, {}},
         {}},
        {"holdBack = all holds back everything but the KEEP lines",
         "enabled = 1\nholdBack = all\nKEEP = INPUT_LOOK_LR\nKEEP = INPUT_MOVE_LR\n",
         PadBindings{{}, {}, {}, true, {action("INPUT_LOOK_LR"), action("INPUT_MOVE_LR")}},
         {}},
        {"keys in any letter case, and every line of every spelling counts",
         "ENABLED = 1\nHoldBack = ALL\nkeep = INPUT_LOOK_LR\nKEEP = INPUT_LOOK_UD\nselect = INPUT_GAME_MENU_ACCEPT\n"
         "SELECT = INPUT_FRONTEND_ACCEPT\nMenu = INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT\n",
         PadBindings{{{Control::SELECT, action("INPUT_GAME_MENU_ACCEPT")},
                      {Control::SELECT, action("INPUT_FRONTEND_ACCEPT")}},
                     rbAndA,
                     {},
                     true,
                     {action("INPUT_LOOK_LR"), action("INPUT_LOOK_UD")}},
         {}},
        {"buttons, read as the game's menus read them, and chords as its frontend reads them",
         "enabled = yes\nUP = DPAD_UP\nselect = a\nUNDO = X\nCANCEL = Dpad_Left\nMENU = RB + A\n"
         "BLIPS = rb + dpad_down\n",
         PadBindings{{{Control::UP, action("INPUT_GAME_MENU_UP")},
                      {Control::SELECT, action("INPUT_GAME_MENU_ACCEPT")},
                      {Control::UNDO, action("INPUT_GAME_MENU_OPTION")},
                      {Control::CANCEL, action("INPUT_GAME_MENU_LEFT")}},
                     rbAndA,
                     {action("INPUT_FRONTEND_RB"), action("INPUT_FRONTEND_DOWN")},
                     true,
                     {}},
         {}},
        {"a PlayStation pad's names",
         "enabled = on\nCANCEL = Circle\nMENU = R1 + CROSS\n",
         PadBindings{{{Control::CANCEL, action("INPUT_GAME_MENU_CANCEL")}}, rbAndA, {}, true, {}},
         {}},
        {"action names in any letter case",
         "enabled = True\nUP = input_game_menu_up\nMenu = Input_Frontend_RB + input_frontend_accept\n",
         upAndChord,
         {}},
        {"a name that is neither a button nor an action",
         "enabled = 1\nUP = DPADUP\nDOWN = INPUT_GAME_MENU_DOWN\n",
         PadBindings{{{Control::DOWN, action("INPUT_GAME_MENU_DOWN")}}, {}, {}, true, {}},
         {{GamepadProblem::Kind::UnknownAction, "UP", "DPADUP"}}},
        {"a chord with a bad half binds no chord, and the chord is unusable",
         "enabled = 1\nMENU = RB + AA\nBLIPS = RB + DPAD_DOWN\n",
         PadBindings{{}, {}, {action("INPUT_FRONTEND_RB"), action("INPUT_FRONTEND_DOWN")}, true, {}},
         {{GamepadProblem::Kind::UnknownAction, "MENU", "AA"}},
         {Control::MENU}},
        {"a good chord line beside a bad one gives the chord",
         "enabled = 1\nBLIPS = RB + DPAD_DWN\nBLIPS = RB + DPAD_DOWN\n",
         PadBindings{{}, {}, {action("INPUT_FRONTEND_RB"), action("INPUT_FRONTEND_DOWN")}, true, {}},
         {{GamepadProblem::Kind::UnknownAction, "BLIPS", "DPAD_DWN"}}},
        {"KEEP takes an action, not a button",
         "enabled = 1\nKEEP = RS_X\n",
         PadBindings{},
         {{GamepadProblem::Kind::UnknownAction, "KEEP", "RS_X"}}},
        {"an unknown key, on each of its lines",
         "enabled = 1\nSELEKT = INPUT_GAME_MENU_ACCEPT\nselekt = INPUT_FRONTEND_ACCEPT\nHOLD_BACK = INPUT_FRONTEND_LB\n",
         PadBindings{},
         {{GamepadProblem::Kind::UnknownKey, "SELEKT", "INPUT_GAME_MENU_ACCEPT"},
          {GamepadProblem::Kind::UnknownKey, "selekt", "INPUT_FRONTEND_ACCEPT"},
          {GamepadProblem::Kind::UnknownKey, "HOLD_BACK", "INPUT_FRONTEND_LB"}}},
        {"a switch that is no switch keeps the controller off",
         "enabled = maybe\nUP = INPUT_GAME_MENU_UP\n",
         std::nullopt,
         {{GamepadProblem::Kind::InvalidSwitch, "enabled", "maybe"}}},
        {"a holdBack that is neither all nor 0 holds back all but the KEEP lines, as no holdBack does",
         "enabled = 1\nholdBack = 1\nKEEP = INPUT_LOOK_LR\n",
         PadBindings{{}, {}, {}, true, {action("INPUT_LOOK_LR")}},
         {{GamepadProblem::Kind::InvalidHoldBack, "holdBack", "1"}}},
        {"a value with a comment after it is read without the comment, with a warning",
         "enabled = 1 ; on\nholdBack = all # as the game's menus\nKEEP = INPUT_LOOK_LR ; camera\n"
         "MENU = INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT ; RB + A\nUP = DPAD_UP ; up\n",
         PadBindings{{{Control::UP, action("INPUT_GAME_MENU_UP")}}, rbAndA, {}, true, {action("INPUT_LOOK_LR")}},
         {{GamepadProblem::Kind::CommentAfterValue, "enabled", "1 ; on"},
          {GamepadProblem::Kind::CommentAfterValue, "holdBack", "all # as the game's menus"},
          {GamepadProblem::Kind::CommentAfterValue, "KEEP", "INPUT_LOOK_LR ; camera"},
          {GamepadProblem::Kind::CommentAfterValue, "MENU", "INPUT_FRONTEND_RB + INPUT_FRONTEND_ACCEPT ; RB + A"},
          {GamepadProblem::Kind::CommentAfterValue, "UP", "DPAD_UP ; up"}}},
        {"a comment without a blank before it stays part of the value",
         "enabled = 1\nUP = INPUT_GAME_MENU_UP;up\n",
         PadBindings{},
         {{GamepadProblem::Kind::UnknownAction, "UP", "INPUT_GAME_MENU_UP;up"}}},
        {"an action the game does not have is kept as written, with a warning, in bindings, chords and lists",
         "enabled = 1\nholdBack = all\nSELECT = INPUT_GAME_MENU_ACEPT\nKEEP = input_look_lrr\n"
         "MENU = INPUT_FRONTEND_RBB + INPUT_FRONTEND_ACCEPT\n",
         PadBindings{{{Control::SELECT, action("INPUT_GAME_MENU_ACEPT")}},
                     {action("INPUT_FRONTEND_RBB"), action("INPUT_FRONTEND_ACCEPT")},
                     {},
                     true,
                     {action("INPUT_LOOK_LRR")}},
         {{GamepadProblem::Kind::NotAGameAction, "SELECT", "INPUT_GAME_MENU_ACEPT"},
          {GamepadProblem::Kind::NotAGameAction, "KEEP", "input_look_lrr"},
          {GamepadProblem::Kind::NotAGameAction, "MENU", "INPUT_FRONTEND_RBB"}}},
    };
    // Each row gets its own LogCapture, so log lines from one row never reach the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;

        const GamepadReading reading = readSection(row.section, log);

        EXPECT_EQ(reading.pad, row.pad);
        EXPECT_EQ(reading.problems, row.problems);
        EXPECT_EQ(reading.unusableChords, row.unusableChords);
        // The expected log comes from the expected problems: one line per problem, in the same
        // order, at warn where isWarning holds and err otherwise. So a row's problems and its log
        // cannot disagree.
        std::vector<LogLine> expectedLog;
        for (const GamepadProblem& problem : row.problems) {
            expectedLog.push_back({isWarning(problem.kind) ? warn : err, messageOf(problem)});
        }
        // Exact equality: a row without problems must log nothing at all.
        EXPECT_EQ(log.lines(), expectedLog);
    }
}

// Both the on and off words must leave no problem. An off word is a valid switch, whereas a word
// like maybe becomes InvalidSwitch in the table above.
TEST(GamepadConfig, EnabledTakesTheWordsPlayersWriteForASwitch) {
    for (const char* on : {"1", "true", "TRUE", "yes", "Yes", "on", "ON"}) {
        SCOPED_TRACE(on);
        LogCapture log;
        const GamepadReading reading = readSection((std::string("enabled = ") + on + "\n").c_str(), log);
        EXPECT_TRUE(reading.pad.has_value());
        EXPECT_TRUE(reading.problems.empty());
    }
    for (const char* off : {"0", "false", "False", "no", "NO", "off", "Off"}) {
        SCOPED_TRACE(off);
        LogCapture log;
        const GamepadReading reading = readSection((std::string("enabled = ") + off + "\n").c_str(), log);
        // An off word leaves the controller off, exactly as a missing section does.
        EXPECT_FALSE(reading.pad.has_value());
        EXPECT_TRUE(reading.problems.empty());
    }
}

// The start-up's log names what the controller does, by the buttons' names.
TEST(GamepadConfig, TheLogSaysWhatEachButtonDoes) {
    // UP is bound to a hash that no known action name gives, to show how describeController prints
    // an unnamed action.
    const PadBindings pad{{{Control::SELECT, action("INPUT_GAME_MENU_ACCEPT")},
                           {Control::UNDO, action("INPUT_GAME_MENU_OPTION")},
                           {Control::UP, action("INPUT_NOT_IN_THE_MAP")}},
                          {action("INPUT_FRONTEND_RB"), action("INPUT_FRONTEND_ACCEPT")},
                          {action("INPUT_FRONTEND_RB"), action("INPUT_FRONTEND_DOWN")},
                          true,
                          {}};
    // Chords come first, described by button names, then each binding as its control and button.
    // The unnamed hash prints as 0x plus eight zero-padded upper-case hex digits from the {:08X}
    // format.
    EXPECT_EQ(describeController(pad),
              "Controller on: RB + A opens the menu, RB + DPAD_DOWN switches the blips off and on; SELECT A, UNDO X, "
              "UP 0x" + fmt::format("{:08X}", action("INPUT_NOT_IN_THE_MAP")));
    // With no chords and no bindings, the summary still says that no chord opens the menu.
    EXPECT_EQ(describeController(PadBindings{}), "Controller on: no chord opens the menu");
}

TEST(GamepadConfig, ProblemsAreLoggedInWordsThatSayTheFix) {
    // A "Did you mean" hint appears only where a near name exists. DPADUP gets DPAD_UP, while a
    // MENU value missing its + gets only the general advice.
    EXPECT_EQ(messageOf({GamepadProblem::Kind::UnknownAction, "UP", "DPADUP"}),
              "Invalid controller button or action in ini for key \"UP\": \"DPADUP\". Did you mean DPAD_UP? Use a "
              "button name such as A or DPAD_UP, or an action name such as INPUT_GAME_MENU_ACCEPT");
    EXPECT_EQ(messageOf({GamepadProblem::Kind::UnknownAction, "MENU", "INPUT_FRONTEND_RB INPUT_FRONTEND_ACCEPT"}),
              "Invalid controller button or action in ini for key \"MENU\": \"INPUT_FRONTEND_RB INPUT_FRONTEND_ACCEPT\". "
              "Use a button name such as A or DPAD_UP, or an action name such as INPUT_GAME_MENU_ACCEPT");
    // KEEP accepts actions only, so its message asks for an action name and suggests no buttons.
    EXPECT_EQ(messageOf({GamepadProblem::Kind::UnknownAction, "KEEP", "INPUT LOOK_LR"}),
              "Invalid controller action in ini for key \"KEEP\": \"INPUT LOOK_LR\". Use an action name such as "
              "INPUT_LOOK_LR");
    EXPECT_EQ(messageOf({GamepadProblem::Kind::InvalidSwitch, "enabled", "maybe"}),
              "Invalid value in ini for key \"enabled\" in the GAMEPAD section: \"maybe\". Use 1 or 0");
    EXPECT_EQ(messageOf({GamepadProblem::Kind::InvalidHoldBack, "holdBack", "1"}),
              "Invalid value in ini for key \"holdBack\" in the GAMEPAD section: \"1\". Use all or 0");
    // A near spelling gets a suggestion; the value below, close to no action, gets spelling advice
    // instead.
    EXPECT_EQ(messageOf({GamepadProblem::Kind::NotAGameAction, "SELECT", "INPUT_GAME_MENU_ACEPT"}),
              "Controller action \"INPUT_GAME_MENU_ACEPT\" of key \"SELECT\" in the GAMEPAD section is not one of "
              "the game's actions, so it never fires. Did you mean INPUT_GAME_MENU_ACCEPT?");
    EXPECT_EQ(messageOf({GamepadProblem::Kind::NotAGameAction, "KEEP", "INPUT_NOTHING_OF_THE_SORT_AT_ALL"}),
              "Controller action \"INPUT_NOTHING_OF_THE_SORT_AT_ALL\" of key \"KEEP\" in the GAMEPAD section is not "
              "one of the game's actions, so it never fires. Check its spelling against the game's action names");
    // The message quotes both the part that is kept and the whole value as written.
    EXPECT_EQ(messageOf({GamepadProblem::Kind::CommentAfterValue, "enabled", "1 ; on"}),
              "Comment after the value of key \"enabled\" in the GAMEPAD section: Brushwatch reads \"1\" and ignores "
              "the rest of \"1 ; on\". Put comments on a line of their own");
    // The unknown-key message lists the valid keys in a fixed order, with enabled and holdBack
    // first.
    EXPECT_EQ(messageOf({GamepadProblem::Kind::UnknownKey, "SELEKT", "X"}),
              "Unknown key SELEKT in the GAMEPAD section of the ini file. Valid keys are: enabled, holdBack, KEEP, "
              "SELECT, CANCEL, UP, DOWN, LEFT, RIGHT, MENU, UNDO, BLIPS");
}

}  // namespace
