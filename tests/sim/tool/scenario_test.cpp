// Scenarios as modders write them: what a good one turns into, and the file,
// place and problem named for a bad one.
#include <gtest/gtest.h>

#include "sim/tool/default_scenario.h"
#include "sim/tool/game_settings.h"
#include "sim/tool/scenario.h"

namespace {

// Key bindings given to the parser in place of a game folder's settings. MENU's binding sets one
// modifier flag, which MENU key events then carry as ctrl. SELECT gives only a key code. CANCEL
// has no entry, so the error cases can use it as a control without a binding.
const sim::ControlKeys kScenarioControls{{"MENU", {0x78, true, false, false}}, {"SELECT", {0x0D}}};

// Peds are named either by their "id" or by their position in the peds array. Keys are named by a
// control name, a decimal code or a hex string. Both 37 and "0x25" are the number 37.
TEST(Scenario, ReadsPedsEventsAndKeys) {
    const sim::Scenario scenario = sim::parseScenario(R"({
        "name": "two animals", "language": "de", "frames": 50,
        "player": {"active": false},
        "peds": [
            {"id": "doe", "model": "AT_DEER", "quality": 2, "position": [1, 2]},
            {"model": "0xC1158D0E", "appear": 5},
            {"id": "hunter", "human": true}
        ],
        "events": [
            {"frame": 3, "move": "doe", "to": [4, 5, 6], "over": 10},
            {"frame": 5, "die": 1},
            {"frame": 6, "key": "MENU", "modifiers": ["SHIFT"]},
            {"frame": 6, "key": 37, "action": "press"},
            {"frame": 7, "key": "0x25", "action": "release"},
            {"frame": 9, "leave": "hunter", "note": "gone"}
        ]})",
                                                      "two.json", kScenarioControls);
    // The language code "de" must come out as game language 2.
    EXPECT_EQ(scenario.gameLanguage, 2);
    EXPECT_EQ(scenario.frames, 50);
    EXPECT_FALSE(scenario.playerActive);
    ASSERT_EQ(scenario.peds.size(), 3u);
    // A model name is turned into its model number. The second ped's hex string is used as the
    // number as written.
    EXPECT_EQ(scenario.peds[0].ped.model, 0xE18F4BEDu);
    EXPECT_EQ(scenario.peds[0].ped.position.y, 2.0f);
    EXPECT_EQ(scenario.peds[1].ped.model, 0xC1158D0Eu);
    EXPECT_EQ(scenario.peds[1].appear, 5);
    EXPECT_TRUE(scenario.peds[2].ped.human);
    ASSERT_EQ(scenario.events.size(), 6u);
    // "doe" is the first ped's id, so the move points at ped index 0.
    const auto& move = std::get<sim::MovePed>(scenario.events[0].action);
    EXPECT_EQ(move.ped, 0u);
    EXPECT_EQ(move.over, 10);
    // A bare number in "die" is taken as a ped index, not an id.
    EXPECT_EQ(std::get<sim::KillPed>(scenario.events[1].action).ped, 1u);
    const auto& menu = std::get<sim::KeyInput>(scenario.events[2].action);
    // The key comes from MENU's binding in kScenarioControls.
    EXPECT_EQ(menu.chord.key, 0x78u);
    EXPECT_TRUE(menu.chord.ctrl);  // the binding's own modifier
    // The event's "modifiers" list adds shift on top of the binding's own ctrl, so both flags are
    // set.
    EXPECT_TRUE(menu.chord.shift);
    EXPECT_EQ(std::get<sim::KeyInput>(scenario.events[3].action).chord.key, 37u);
    EXPECT_EQ(std::get<sim::KeyInput>(scenario.events[3].action).action, sim::KeyAction::Press);
    EXPECT_EQ(std::get<sim::KeyInput>(scenario.events[4].action).action, sim::KeyAction::Release);
    // "leave" turns into a RemovePed for "hunter", the ped at index 2. The event's "note" is kept
    // as written.
    EXPECT_EQ(std::get<sim::RemovePed>(scenario.events[5].action).ped, 2u);
    EXPECT_EQ(scenario.events[5].note, "gone");
}

// Each bad scenario must throw ScenarioError carrying the file name, a JSON path to the fault, and
// a problem text that holds the expected part. The two error cases with frames show that an event
// frame must be below "frames" and must not go back in time. A key code of 300 is rejected.
TEST(Scenario, BadScenarioNamesFilePlaceAndProblem) {
    const struct {
        const char* name;
        const char* json;
        const char* place;
        const char* problem;  // a part of the problem's text
    } cases[] = {
        {"unknown model name", R"({"peds": [{"model": "AT_DEER"}, {"model": "AT_UNICORN"}]})", "peds[1].model",
         "unknown model name \"AT_UNICORN\""},
        {"frame out of order", R"({"events": [{"frame": 9, "key": "SELECT"}, {"frame": 4, "key": "SELECT"}]})",
         "events[1].frame", "frame 4 is out of order"},
        {"bad key", R"({"events": [{"frame": 1, "key": "SELEKT"}]})", "events[0].key", "bad key \"SELEKT\""},
        {"key code out of range", R"({"events": [{"frame": 1, "key": 300}]})", "events[0].key", "bad key 300"},
        {"control without a binding", R"({"events": [{"frame": 1, "key": "CANCEL"}]})", "events[0].key",
         "CANCEL has no key"},
        {"frame past the end", R"({"frames": 10, "events": [{"frame": 10, "key": "SELECT"}]})", "events[0].frame",
         "out of range"},
        {"misspelt field", R"({"peds": [{"model": "AT_DEER", "qualty": 2}]})", "peds[0].qualty",
         "unknown field \"qualty\""},
        {"unknown ped", R"({"events": [{"frame": 1, "die": "bear"}]})", "events[0].die", "no ped has the id"},
        {"ped not there yet", R"({"peds": [{"id": "fox", "model": "AT_FOX", "appear": 8}],
                                  "events": [{"frame": 2, "die": "fox"}]})",
         "events[0].die", "appears only at frame 8"},
        {"two actions", R"({"events": [{"frame": 1, "key": "SELECT", "die": 0}]})", "events[0]", "exactly one of"},
        {"pad control without an action", R"({"events": [{"frame": 1, "pad": "SELECT"}]})", "events[0].pad",
         "SELECT has no action of the game's in Brushwatch.ini's GAMEPAD section"},
        {"pad control bound to an action the game does not have",
         R"({"settings": ["[GAMEPAD]", "enabled=1", "SELECT=INPUT_GAME_MENU_ACEPT"],
             "events": [{"frame": 1, "pad": "SELECT"}]})",
         "events[0].pad", "SELECT has no action of the game's in Brushwatch.ini's GAMEPAD section"},
        {"bad pad action", R"({"events": [{"frame": 1, "pad": "input_game_menu_up"}]})", "events[0].pad",
         "bad pad input \"input_game_menu_up\""},
        {"action the game does not have", R"({"events": [{"frame": 1, "pad": "INPUT_GAME_MENU_JUMP"}]})",
         "events[0].pad", "bad pad input \"INPUT_GAME_MENU_JUMP\""},
        {"button the controller does not have", R"({"events": [{"frame": 1, "pad": "DPAD_CENTER"}]})", "events[0].pad",
         "a button (A, B, X, Y, LB, RB"},
        {"unknown context", R"({"game": {"context": "OnBoat"}})", "game.context", "unknown context \"OnBoat\""},
        {"modifiers on a pad event", R"({"events": [{"frame": 1, "pad": "INPUT_FRONTEND_LB", "modifiers": ["CTRL"]}]})",
         "events[0].modifiers", "belongs to a key event"},
        {"not JSON", "{\n  \"frames\": 10,\n  oops\n}", "line 3, column 3", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Any file name given here must come back unchanged from e.file().
            sim::parseScenario(c.json, "bad.json", kScenarioControls);
            // Reached only when parsing did not throw, so the bad scenario was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const sim::ScenarioError& e) {
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_EQ(e.place(), c.place);
            // The problem is matched as a substring, so wording around the expected part may
            // change. The full text is printed if it fails.
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
            // rfind with a start of 0 only matches at position 0, so this checks that what()
            // begins with "bad.json: <place>: ".
            EXPECT_EQ(std::string(e.what()).rfind("bad.json: " + std::string(c.place) + ": ", 0), 0u) << e.what();
        }
    }
}

// The scenario's own "settings" lines override the bindings passed in. With ALT_MENU=0x72, MENU
// becomes key 0x72 with alt, and the passed ctrl binding is dropped.
TEST(Scenario, OwnSettingsBindTheKeysOfItsEvents) {
    const sim::Scenario scenario = sim::parseScenario(R"({
        "settings": ["[CONTROLS]", "ALT_MENU=0x72"],
        "state": "[CATEGORY_RARITY]\nCA_BIRD = 7\n",
        "events": [{"frame": 1, "key": "MENU"}]})",
                                                      "own.json", kScenarioControls);
    // The settings array is joined into one text, with a newline after each line. The state string
    // is kept as given.
    EXPECT_EQ(scenario.settings, "[CONTROLS]\nALT_MENU=0x72\n");
    EXPECT_EQ(scenario.state, "[CATEGORY_RARITY]\nCA_BIRD = 7\n");
    const auto& menu = std::get<sim::KeyInput>(scenario.events[0].action);
    EXPECT_EQ(menu.chord.key, 0x72u);
    EXPECT_TRUE(menu.chord.alt);
    EXPECT_FALSE(menu.chord.ctrl);  // the game folder's binding no longer counts
}

// A pad event names either a control or a game action or a button. A control goes through the
// GAMEPAD section to an action, and the action to the buttons the game binds it to. A "+" between
// actions makes a chord. The context and keyDelay under "game" are read too.
TEST(Scenario, PadEventsPressTheButtonsOfTheActionsTheGamepadSectionBinds) {
    const sim::Scenario scenario = sim::parseScenario(R"({
        "settings": ["[GAMEPAD]", "enabled=1", "SELECT=INPUT_FRONTEND_ACCEPT", "MENU=INPUT_FRONTEND_LB + INPUT_FRONTEND_RT",
                     "UP=INPUT_FRONTEND_PAUSE_ALTERNATE"],
        "game": {"context": "OnMount", "keyDelay": 1},
        "events": [
            {"frame": 1, "pad": "MENU"},
            {"frame": 2, "pad": "SELECT", "action": "press"},
            {"frame": 2, "pad": "UP"},
            {"frame": 3, "pad": "INPUT_GAME_MENU_UP", "action": "release"},
            {"frame": 4, "pad": "DPAD_UP"},
            {"frame": 5, "game": {"pauseMenu": true}}
        ]})",
                                                      "pad.json", kScenarioControls);
    using Kind = sim::PlayerInput::Kind;
    // Dereferenced without a check, so the test assumes these button names are known.
    const sim::PlayerInput lb = *sim::padButtonNamed("LB");
    const sim::PlayerInput rt = *sim::padButtonNamed("RT");
    ASSERT_EQ(scenario.events.size(), 6u);
    const auto& chord = std::get<sim::PadInput>(scenario.events[0].action);
    // The chord keeps the order written in the settings, and an event with no "action" defaults to
    // a tap.
    EXPECT_EQ(chord.inputs, (std::vector<sim::PlayerInput>{lb, rt}));  // held first, then pressed
    EXPECT_EQ(chord.action, sim::KeyAction::Tap);
    const auto& select = std::get<sim::PadInput>(scenario.events[1].action);
    EXPECT_EQ(select.inputs, std::vector<sim::PlayerInput>{*sim::padButtonNamed("A")});
    EXPECT_EQ(select.action, sim::KeyAction::Press);
    // UP's action has no button, so it is sent as an Action-kind input with that number.
    EXPECT_EQ(std::get<sim::PadInput>(scenario.events[2].action).inputs,
              (std::vector<sim::PlayerInput>{{Kind::Action, 0x4A903C11}}))
        << "an action the game binds to no button is pressed itself";
    EXPECT_EQ(std::get<sim::PadInput>(scenario.events[3].action).inputs,
              (std::vector<sim::PlayerInput>{{Kind::Action, 0x911CB09E}}));
    // A button name is taken as that button directly, without an action in between.
    EXPECT_EQ(std::get<sim::PadInput>(scenario.events[4].action).inputs,
              std::vector<sim::PlayerInput>{*sim::padButtonNamed("DPAD_UP")});
    EXPECT_EQ(scenario.game.context, sim::InputContext::OnMount);
    EXPECT_EQ(scenario.game.keyDelay, 1);
    // A "game" object inside an event becomes a SetGame action rather than a setting for the whole
    // scenario.
    EXPECT_EQ(std::get<sim::SetGame>(scenario.events[5].action).pauseMenu, true);
}

TEST(Scenario, DefaultScenarioPlaysWithTheShippedKeyBindings) {
    // Reads the bindings shipped in the data folder, the same source the default scenario is
    // played with.
    const sim::ControlKeys shipped = sim::readControlKeys(BW_DATA_DIR "/Brushwatch.ini");
    EXPECT_EQ(shipped.at("MENU").key, 0x78u);
    // When a control has two bindings, only the first is kept.
    EXPECT_EQ(shipped.at("UP").key, 0x26u);  // the first of its two bindings
    const sim::Scenario scenario = sim::parseScenario(sim::defaultScenarioJson(), "default", shipped);
    ASSERT_TRUE(scenario.screenshotFrame.has_value());
    // Strictly below frames, in line with the parser rejecting an event at frame == frames.
    EXPECT_LT(*scenario.screenshotFrame, scenario.frames);
}

}  // namespace
