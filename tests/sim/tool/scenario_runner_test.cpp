// Playing a scenario changes the world and sends keys at the frames it names.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "sim/sim_host.h"
#include "sim/tool/game_settings.h"
#include "sim/tool/scenario.h"
#include "sim/tool/scenario_runner.h"
#include "tests/support/game_folder.h"

namespace {

// (key, down) of every keyboard message the host delivered.
std::vector<std::pair<uint32_t, bool>> messages;

// Only the key and the last argument are kept: isUpNow 0 means the key went down. Each pair is
// appended to the file-level vector, which each test clears before use.
void recordMessage(uint32_t key, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t isUpNow) {
    messages.emplace_back(key, isUpNow == 0);
}

TEST(ScenarioRunner, PedsAppearGlideDieAndLeaveAtTheirFrames) {
    sim::Host& host = sim::host();
    host.reset();
    // The doe exists from the start and glides from x 0 to 10 and y 0 to 20 over 2 frames starting
    // at frame 1. At frame 1 it is half way (x 5); at frame 2 it arrives (y 20). The fox first
    // appears at frame 2.
    const sim::Scenario scenario = sim::parseScenario(R"({
        "player": {"pedExists": false},
        "peds": [
            {"id": "doe", "model": "AT_DEER", "position": [0, 0, 0]},
            {"id": "fox", "model": "AT_FOX", "appear": 2}
        ],
        "events": [
            {"frame": 1, "move": "doe", "to": [10, 20, 0], "over": 2},
            {"frame": 3, "die": "fox"},
            {"frame": 4, "leave": "doe"},
            {"frame": 4, "player": {"pedExists": true}}
        ]})",
                                                      "s.json", {});
    sim::ScenarioRunner runner(scenario, host);
    // The top-level player switch already holds once the runner is built, before any frame is
    // prepared.
    EXPECT_FALSE(host.world.player.pedExists);

    // Only the doe exists yet, because the fox's appear frame is 2.
    runner.prepareFrame(0);
    EXPECT_EQ(host.world.pedOrder().size(), 1u);
    runner.prepareFrame(1);
    EXPECT_FLOAT_EQ(host.world.findPed(*runner.handleOf(0))->position.x, 5.0f);  // half way
    runner.prepareFrame(2);
    EXPECT_FLOAT_EQ(host.world.findPed(*runner.handleOf(0))->position.y, 20.0f);
    ASSERT_TRUE(runner.handleOf(1));
    EXPECT_FALSE(host.world.findPed(*runner.handleOf(1))->dead);
    runner.prepareFrame(3);
    EXPECT_TRUE(host.world.findPed(*runner.handleOf(1))->dead);
    // Leaving removes the doe, and handleOf(0) becomes empty. The dead fox stays in the world, so
    // one ped is left.
    runner.prepareFrame(4);
    EXPECT_FALSE(runner.handleOf(0));
    EXPECT_EQ(host.world.pedOrder().size(), 1u);
    EXPECT_TRUE(host.world.player.pedExists);
    host.reset();
}

TEST(ScenarioRunner, ControlKeyGoesDownAndUpInsideItsBindingsModifiers) {
    sim::Host& host = sim::host();
    host.reset();
    host.keyboardHandlerRegister(recordMessage);
    messages.clear();
    // The MENU binding is F9 (0x78) with ctrl and shift set and alt clear.
    const sim::ControlKeys controls{{"MENU", {0x78, true, false, true}}};
    const sim::Scenario scenario = sim::parseScenario(
        R"({"events": [{"frame": 0, "key": "MENU"}, {"frame": 1, "key": 13, "action": "press"}]})", "s.json", controls);
    sim::ScenarioRunner runner(scenario, host);
    runner.prepareFrame(0);
    // A tap presses the binding's modifiers, ctrl (0x11) then shift (0x10), taps the key, then
    // releases the modifiers in reverse order.
    const std::vector<std::pair<uint32_t, bool>> tap{{0x11, true},  {0x10, true},  {0x78, true},
                                                     {0x78, false}, {0x10, false}, {0x11, false}};
    EXPECT_EQ(messages, tap);
    messages.clear();
    runner.prepareFrame(1);
    // A raw code with action "press" sends only the key-down, with no modifiers and no release.
    EXPECT_EQ(messages, (std::vector<std::pair<uint32_t, bool>>{{13, true}}));
    host.reset();
}

TEST(ControlKeys, FirstBindingOfEachControlWithItsPrefixes) {
    GameFolder folder;
    // MENU under [GENERAL] is in another section, and the commented-out line binds nothing. The
    // lower-case [controls] header still counts. CTRL_SHIFT_MENU comes before MENU=0x79, so it is
    // MENU's first binding, and UP keeps 38.
    folder.write("Brushwatch/Brushwatch.ini",
                 "[GENERAL]\r\nMENU=0x70\r\n[controls]\r\n; MENU=0x71\r\nCTRL_SHIFT_MENU = 0x78\r\nMENU=0x79\r\n"
                 "UP=38\r\nUP=104\r\nmenu_LEFT=37\r\nDOWN=0x1FF\r\n");
    const sim::ControlKeys keys = sim::readControlKeys(folder.path() / "Brushwatch/Brushwatch.ini");
    ASSERT_EQ(keys.size(), 2u);  // a lower-case prefix and an out-of-range code bind nothing
    EXPECT_EQ(keys.at("MENU").key, 0x78u);
    EXPECT_TRUE(keys.at("MENU").ctrl);
    EXPECT_TRUE(keys.at("MENU").shift);
    EXPECT_FALSE(keys.at("MENU").alt);
    EXPECT_EQ(keys.at("UP").key, 38u);
}

}  // namespace
