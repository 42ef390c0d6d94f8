// The controller's buttons by the names players write, and the actions the
// plug-in reads them by: the game's own menu actions for a menu control, its
// frontend's for a chord, so that RB + A is the shipped chord and A the
// shipped SELECT.
#include "input/pad_buttons.h"

#include <gtest/gtest.h>

#include <string>

#include "host/game_hash.h"
#include "input/game_controls.h"

namespace {

TEST(PadButtons, NamesInAnyCaseAsPlayersTheMapAndAPlayStationPadWriteThem) {
    struct Row {
        const char* written;
        const char* button;  // null: none
    };
    for (const Row row : {Row{"DPAD_UP", "DPAD_UP"}, Row{"dpad_up", "DPAD_UP"}, Row{"Dpad_Up", "DPAD_UP"},
                          Row{"LS Click", "LS_CLICK"}, Row{"Select", "BACK"}, Row{"cross", "A"}, Row{"R1", "RB"},
                          Row{"Options", "START"}, Row{"DPADUP", nullptr}, Row{"", nullptr}}) {
        SCOPED_TRACE(row.written);
        const PadButton* button = padButtonNamed(row.written);
        ASSERT_EQ(button != nullptr, row.button != nullptr);
        if (button != nullptr) {
            EXPECT_EQ(button->name, row.button);
        }
    }
}

TEST(PadButtons, EachButtonIsReadByTheGamesMenuActionOrItsFrontendActionForAChord) {
    struct Row {
        const char* button;
        const char* menuControl;  // the action a menu control reads
        const char* chord;        // the action a chord's half reads
    };
    const Row rows[]{
        {"A", "INPUT_GAME_MENU_ACCEPT", "INPUT_FRONTEND_ACCEPT"},
        {"B", "INPUT_GAME_MENU_CANCEL", "INPUT_FRONTEND_CANCEL"},
        {"X", "INPUT_GAME_MENU_OPTION", "INPUT_FRONTEND_X"},
        {"Y", "INPUT_GAME_MENU_EXTRA_OPTION", "INPUT_FRONTEND_Y"},
        {"LB", "INPUT_GAME_MENU_TAB_LEFT", "INPUT_FRONTEND_LB"},
        {"RB", "INPUT_GAME_MENU_TAB_RIGHT", "INPUT_FRONTEND_RB"},
        {"LT", "INPUT_GAME_MENU_TAB_LEFT_SECONDARY", "INPUT_FRONTEND_LT"},
        {"RT", "INPUT_GAME_MENU_TAB_RIGHT_SECONDARY", "INPUT_FRONTEND_RT"},
        {"DPAD_UP", "INPUT_GAME_MENU_UP", "INPUT_FRONTEND_UP"},
        {"DPAD_DOWN", "INPUT_GAME_MENU_DOWN", "INPUT_FRONTEND_DOWN"},
        {"DPAD_LEFT", "INPUT_GAME_MENU_LEFT", "INPUT_FRONTEND_LEFT"},
        {"DPAD_RIGHT", "INPUT_GAME_MENU_RIGHT", "INPUT_FRONTEND_RIGHT"},
        {"START", "INPUT_FRONTEND_PAUSE", "INPUT_FRONTEND_PAUSE"},
        {"BACK", "INPUT_FRONTEND_SELECT", "INPUT_FRONTEND_SELECT"},
        {"LS_CLICK", "INPUT_FRONTEND_LS", "INPUT_FRONTEND_LS"},
        {"RS_CLICK", "INPUT_FRONTEND_RS", "INPUT_FRONTEND_RS"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        const PadButton& button = *padButtonNamed(row.button);
        EXPECT_EQ(gameActionName(buttonAction(button, ButtonUse::MenuControl).value_or(0)), row.menuControl);
        EXPECT_EQ(gameActionName(buttonAction(button, ButtonUse::Chord).value_or(0)), row.chord);
        EXPECT_EQ(buttonOfAction(gameHash(row.chord)), &button) << "and the action names its button back";
    }
    EXPECT_EQ(buttonOfAction(gameHash("INPUT_LOOK_LR")), padButtonNamed("RS_X"));
    EXPECT_EQ(buttonOfAction(gameHash("INPUT_NOT_IN_THE_MAP")), nullptr);
}

}  // namespace
