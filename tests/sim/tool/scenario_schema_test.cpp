// The scenario format's tables: the parser accepts every field they describe
// and rejects, at its place, a field they forbid; and the JSON Schema that
// editors complete from is the one the tables make.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "sim/tool/scenario.h"
#include "sim/tool/scenario_fields.h"

namespace {

// Only MENU and SELECT resolve as control names in these parses; each binds a bare key with the
// remaining chord fields left at their defaults.
const sim::ControlKeys kMenuAndSelect{{"MENU", {0x78}}, {"SELECT", {0x0D}}};

TEST(ScenarioSchema, AcceptsEveryFieldTheSimulatorPlays) {
    // The first scenario uses every field at once. Models appear as a name, a number and a hex
    // string; positions with 2 and 3 coordinates; a ped by index (die 1); keys as a name, a number
    // and a hex string; pads as a button and a game action. The second gives language as text and
    // settings as one string instead of a list of lines.
    const char* scenarios[] = {
        R"({
        "$schema": "scenario.schema.json", "name": "all", "description": "every field", "language": 2,
        "frames": 50, "screenshotFrame": 49, "player": {"pedExists": true, "active": false},
        "game": {"pauseMenu": false, "context": "OnMount", "keyDelay": 1},
        "settings": ["[CONTROLS]", "MENU=0x78"], "state": "[CATEGORY_RARITY]\nCA_BIRD = 1\n",
        "peds": [
            {"id": "doe", "model": "AT_DEER", "quality": 2, "position": [1, 2], "appear": 0, "note": "a doe",
             "dead": false, "excluded": false, "human": false},
            {"model": 3245704462}, {"model": "0xC1158D0E"}, {"id": "hunter", "human": true, "position": [0, 0, 1.5]}
        ],
        "events": [
            {"frame": 3, "move": "doe", "to": [4, 5, 6], "over": 10, "note": "walks"},
            {"frame": 5, "die": 1}, {"frame": 6, "leave": "hunter"}, {"frame": 7, "player": {"active": true}},
            {"frame": 8, "key": "MENU", "modifiers": ["CTRL", "ALT", "SHIFT"], "action": "tap"},
            {"frame": 9, "key": 37, "action": "press"}, {"frame": 10, "key": "0x25", "action": "release"},
            {"frame": 11, "pad": "DPAD_UP"}, {"frame": 12, "pad": "INPUT_WHISTLE", "action": "press"},
            {"frame": 13, "game": {"context": "InVehicle", "pauseMenu": true}},
            {"frame": 14, "game": {"context": "OnFoot"}}
        ]})",
        R"({"language": "ja", "settings": "[CONTROLS]\nMENU=0x78\n"})",
    };
    for (const char* text : scenarios) {
        SCOPED_TRACE(text);
        // Only acceptance is checked here, not what the parsed scenario holds.
        EXPECT_NO_THROW(sim::parseScenario(text, "good.json", kMenuAndSelect));
    }
}

TEST(ScenarioSchema, RejectsWhatTheTablesForbidAtItsPlace) {
    // A place is the path of the offending value: dotted object keys, bracketed array indexes, or
    // "top level" for the root. The cases include frames of 0 or 2.5, a model of 2^32, which needs
    // 33 bits, and a keyDelay of 61, while 1 is accepted above.
    const struct {
        const char* name;
        const char* json;
        const char* place;
    } cases[] = {
        {"not an object", R"([1, 2])", "top level"},
        {"misspelt field", R"({"peds": [{"model": "AT_DEER", "qualty": 2}]})", "peds[0].qualty"},
        {"unknown top-level field", R"({"frame": 10})", "frame"},
        {"frames as text", R"({"frames": "ten"})", "frames"},
        {"no frames", R"({"frames": 0})", "frames"},
        {"a fraction of a frame", R"({"frames": 2.5})", "frames"},
        {"four coordinates", R"({"peds": [{"model": "AT_DEER", "position": [1, 2, 3, 4]}]})", "peds[0].position"},
        {"a coordinate as text", R"({"peds": [{"model": "AT_DEER", "position": [1, "2"]}]})", "peds[0].position[1]"},
        {"human as a number", R"({"peds": [{"human": 1}]})", "peds[0].human"},
        {"a ped's note as a number", R"({"peds": [{"human": true, "note": 1}]})", "peds[0].note"},
        {"a model past 32 bits", R"({"peds": [{"model": 4294967296}]})", "peds[0].model"},
        {"a ped as a list", R"({"peds": [["AT_DEER"]]})", "peds[0]"},
        {"description as a number", R"({"description": 1})", "description"},
        {"player switch as text", R"({"player": {"active": "yes"}})", "player.active"},
        {"unknown player switch", R"({"player": {"visible": true}})", "player.visible"},
        {"settings as a number", R"({"settings": 5})", "settings"},
        {"a settings line as a number", R"({"settings": ["[CONTROLS]", 5]})", "settings[1]"},
        {"peds as an object", R"({"peds": {"model": "AT_DEER"}})", "peds"},
        {"event without a frame", R"({"events": [{"key": "MENU"}]})", "events[0]"},
        {"event that does nothing", R"({"events": [{"frame": 1, "note": "idle"}]})", "events[0]"},
        {"a move with nowhere to go", R"({"peds": [{"model": "AT_DEER"}], "events": [{"frame": 0, "move": 0}]})",
         "events[0]"},
        {"a glide without a move", R"({"events": [{"frame": 1, "key": "MENU", "over": 3}]})", "events[0].over"},
        {"a key as true", R"({"events": [{"frame": 1, "key": true}]})", "events[0].key"},
        {"bad modifier", R"({"events": [{"frame": 1, "key": "MENU", "modifiers": ["META"]}]})",
         "events[0].modifiers[0]"},
        {"bad key action", R"({"events": [{"frame": 1, "key": "MENU", "action": "hold"}]})", "events[0].action"},
        {"game switch as text", R"({"game": {"pauseMenu": "yes"}})", "game.pauseMenu"},
        {"unknown game switch", R"({"events": [{"frame": 1, "game": {"weather": "rain"}}]})", "events[0].game.weather"},
        {"context the simulated game does not play", R"({"game": {"context": "PhotoMode"}})", "game.context"},
        {"key delay past a second", R"({"game": {"keyDelay": 61}})", "game.keyDelay"},
        {"negative glide", R"({"peds": [{"model": "AT_DEER"}], "events": [{"frame": 0, "move": 0, "to": [0, 0], "over": -1}]})", "events[0].over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must throw ScenarioError: a parse that returns is a failure. Any other
        // exception type escapes this catch, and gtest reports it as a failure too.
        try {
            sim::parseScenario(c.json, "bad.json", kMenuAndSelect);
            ADD_FAILURE() << "accepted";
        } catch (const sim::ScenarioError& e) {
            // The error keeps the file name the parser was given, so a message can point at the
            // scenario file.
            EXPECT_EQ(e.file(), "bad.json");
            // problem() is printed only when the place differs, to show what the parser objected
            // to.
            EXPECT_EQ(e.place(), c.place) << e.problem();
        }
    }
}

// Editors complete scenarios from the committed file, so it must say what the tables say.
TEST(ScenarioSchema, CommittedSchemaIsTheOneTheTablesMake) {
    // The file is opened in binary mode, so line endings stay untranslated and the comparison is
    // byte for byte against the generated text.
    std::ifstream file(BW_SOURCE_DIR "/sim/tool/scenario.schema.json", std::ios::binary);
    ASSERT_TRUE(file);
    std::ostringstream committed;
    committed << file.rdbuf();
    // On a mismatch, the message gives the command that writes the tables' schema over the
    // committed file.
    EXPECT_EQ(committed.str(), sim::scenarioSchemaJson())
        << "run: brushwatch-sim --print-scenario-schema > sim/tool/scenario.schema.json";
}

}  // namespace
