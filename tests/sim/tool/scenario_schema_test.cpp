// The scenario schema documents what brushwatch-sim plays: it accepts the
// scenarios the simulator runs and rejects, at the same place, those whose
// shape the simulator rejects.
#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "sim/tool/default_scenario.h"
#include "sim/tool/json_schema.h"
#include "sim/tool/scenario.h"
#include "sim/tool/scenario_schema.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

const sim::ControlKeys kMenuAndSelect{{"MENU", {0x78}}, {"SELECT", {0x0D}}};

const ordered_json& schema() {
    static const ordered_json parsed = ordered_json::parse(sim::scenarioSchemaJson());
    return parsed;
}

TEST(ScenarioSchema, AcceptsEveryFieldTheSimulatorPlays) {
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
            {"frame": 13, "game": {"context": "InVehicle", "pauseMenu": true}}
        ]})",
        R"({"language": "ja", "settings": "[CONTROLS]\nMENU=0x78\n"})",
    };
    for (const char* text : scenarios) {
        SCOPED_TRACE(text);
        EXPECT_NO_THROW(sim::parseScenario(text, "good.json", kMenuAndSelect));
        const auto violation = sim::findSchemaViolation(schema(), json::parse(text));
        EXPECT_FALSE(violation) << violation->place << ": " << violation->problem;
    }
    EXPECT_FALSE(sim::findSchemaViolation(schema(), json::parse(sim::defaultScenarioJson())));
}

TEST(ScenarioSchema, RejectsAtTheSamePlaceAsTheSimulator) {
    const struct {
        const char* name;
        const char* json;
        const char* place;
    } cases[] = {
        {"misspelt field", R"({"peds": [{"model": "AT_DEER", "qualty": 2}]})", "peds[0].qualty"},
        {"unknown top-level field", R"({"frame": 10})", "frame"},
        {"frames as text", R"({"frames": "ten"})", "frames"},
        {"no frames", R"({"frames": 0})", "frames"},
        {"a fraction of a frame", R"({"frames": 2.5})", "frames"},
        {"four coordinates", R"({"peds": [{"model": "AT_DEER", "position": [1, 2, 3, 4]}]})", "peds[0].position"},
        {"a coordinate as text", R"({"peds": [{"model": "AT_DEER", "position": [1, "2"]}]})", "peds[0].position[1]"},
        {"human as a number", R"({"peds": [{"human": 1}]})", "peds[0].human"},
        {"player switch as text", R"({"player": {"active": "yes"}})", "player.active"},
        {"unknown player switch", R"({"player": {"visible": true}})", "player.visible"},
        {"settings as a number", R"({"settings": 5})", "settings"},
        {"a settings line as a number", R"({"settings": ["[CONTROLS]", 5]})", "settings[1]"},
        {"peds as an object", R"({"peds": {"model": "AT_DEER"}})", "peds"},
        {"event without a frame", R"({"events": [{"key": "MENU"}]})", "events[0]"},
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
        std::string parserPlace = "(accepted)";
        try {
            sim::parseScenario(c.json, "bad.json", kMenuAndSelect);
        } catch (const sim::ScenarioError& e) {
            parserPlace = e.place();
        }
        EXPECT_EQ(parserPlace, c.place);
        const auto violation = sim::findSchemaViolation(schema(), json::parse(c.json));
        ASSERT_TRUE(violation);
        EXPECT_EQ(violation->place, c.place) << violation->problem;
    }
}

TEST(ScenarioSchema, RefusesASchemaWithKeywordsItCannotApply) {
    const ordered_json patterned = ordered_json::parse(R"({"type": "string", "pattern": "^AT_"})");
    EXPECT_THROW(sim::findSchemaViolation(patterned, json("AT_DEER")), std::invalid_argument);
}

}  // namespace
