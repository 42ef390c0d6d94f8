// The simulated game's keyboard and controller answer as the game's control
// map says: a press fires what the map binds to it in the current context,
// unless the script disabled it, the game may take a key in late, and the
// device in use is the one pressed last.
#include "sim/game_input.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/game_hash.h"
#include "sim/game_action_names.h"

namespace {

using sim::InputContext;
using sim::PlayerInput;

// A controller input for a button, as padButtonNamed resolves the name.
PlayerInput button(const char* name) { return *sim::padButtonNamed(name); }
PlayerInput key(uint32_t code) { return {PlayerInput::Kind::Key, code}; }

// Actions are compared by their gameHash, so rows can name them as text.
bool fires(const std::set<uint32_t>& fired, const char* action) { return fired.contains(gameHash(action)); }

TEST(GameInput, APressFiresWhatTheMapBindsToItInTheCurrentContext) {
    // fired must appear both in fired() and in justPressed; notFired holds the same input's
    // binding in another context, which must stay silent. For example, DPAD_UP fires INPUT_WHISTLE
    // on foot but INPUT_WHISTLE_HORSEBACK only on a mount.
    const struct {
        const char* name;
        PlayerInput input;
        InputContext context;
        std::vector<const char*> fired;
        std::vector<const char*> notFired;
    } rows[]{
        {"D-pad up on foot", button("DPAD_UP"), InputContext::OnFoot, {"INPUT_WHISTLE", "INPUT_GAME_MENU_UP"},
         {"INPUT_WHISTLE_HORSEBACK"}},
        {"D-pad up on a horse", button("DPAD_UP"), InputContext::OnMount, {"INPUT_WHISTLE_HORSEBACK"},
         {"INPUT_WHISTLE"}},
        {"A on foot", button("A"), InputContext::OnFoot, {"INPUT_SPRINT", "INPUT_GAME_MENU_ACCEPT"},
         {"INPUT_HORSE_SPRINT"}},
        {"D-pad right", button("DPAD_RIGHT"), InputContext::OnFoot, {"INPUT_OPEN_SATCHEL_MENU"}, {}},
        {"RB", button("RB"), InputContext::OnFoot, {"INPUT_COVER", "INPUT_FRONTEND_RB"}, {}},
        {"Enter", key(0x0D), InputContext::OnFoot, {"INPUT_SKIP_CUTSCENE", "INPUT_GAME_MENU_ACCEPT"}, {}},
        {"Backspace", key(0x08), InputContext::InVehicle, {"INPUT_QUIT", "INPUT_GAME_MENU_CANCEL"}, {}},
        {"F9", key(0x78), InputContext::OnFoot, {}, {"INPUT_GAME_MENU_ACCEPT"}},
        {"an action the game reports alone", {PlayerInput::Kind::Action, gameHash("INPUT_GAME_MENU_UP")},
         InputContext::OnMount, {"INPUT_GAME_MENU_UP"}, {"INPUT_WHISTLE_HORSEBACK"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh GameInput per row, so no earlier press or context carries over.
        sim::GameInput input;
        input.context = row.context;
        // Keys go through keyDown and stay held; buttons and reported actions go through tap.
        if (row.input.kind == PlayerInput::Kind::Key) {
            input.keyDown(row.input.code);
        } else {
            input.tap(row.input);
        }
        // The queued press becomes fired actions only at beginFrame.
        input.beginFrame();
        const std::set<uint32_t> fired = input.fired();
        for (const char* action : row.fired) {
            EXPECT_TRUE(fires(fired, action)) << action;
            EXPECT_TRUE(input.justPressed(gameHash(action), false)) << action;
        }
        for (const char* action : row.notFired) {
            EXPECT_FALSE(fires(fired, action)) << action;
            EXPECT_FALSE(input.justPressed(gameHash(action), false)) << action;
        }
        // For rows like F9 that expect nothing, this checks emptiness both ways and names any
        // action that fired unexpectedly.
        EXPECT_EQ(row.fired.empty(), fired.empty()) << testing::PrintToString(sim::gameActionNames(fired));
    }
}

TEST(GameInput, DisabledActionsReadAsNotPressedButThroughTheDisabledReadsAndForOneFrame) {
    sim::GameInput input;
    const uint32_t accept = gameHash("INPUT_GAME_MENU_ACCEPT");
    const uint32_t sprint = gameHash("INPUT_SPRINT");
    // A is held over the frame; then disableAll followed by enable(sprint) leaves sprint the only
    // action still enabled.
    input.press(button("A"));
    input.beginFrame();
    input.disableAll();
    input.enable(sprint);
    EXPECT_FALSE(input.justPressed(accept, false));
    // The second argument true reads through the disabling, so the held A still shows as pressed
    // there.
    EXPECT_TRUE(input.justPressed(accept, true));
    EXPECT_FALSE(input.pressed(accept, false));
    EXPECT_TRUE(input.pressed(accept, true));
    EXPECT_TRUE(input.justPressed(sprint, false)) << "enabled again after all were disabled";
    // heldBack reports that all actions were disabled, along with the actions enabled again: here
    // {true, {sprint}}.
    EXPECT_EQ(input.heldBack(), (sim::HeldBack{true, {sprint}}));
    input.disable(sprint);
    EXPECT_TRUE(input.disabled(sprint)) << "the last call for an action counts";

    // A new frame ends the disabling, so heldBack is empty again.
    input.beginFrame();
    EXPECT_TRUE(input.pressed(accept, false)) << "A is still held, and the disabling is over";
    EXPECT_FALSE(input.justPressed(accept, false)) << "a press is just pressed in one frame only";
    EXPECT_EQ(input.heldBack(), sim::HeldBack{});
}

// keyDelay is the number of frames the game takes to take a key in: with 2, two beginFrames show
// nothing and the third shows the press.
TEST(GameInput, TheGameMayTakeAKeyInLateAndTheDeviceInUseIsTheOnePressedLast) {
    const uint32_t down = gameHash("INPUT_GAME_MENU_DOWN");
    for (const int keyDelay : {0, 1, 2}) {
        SCOPED_TRACE(keyDelay);
        sim::GameInput input;
        input.keyDelay = keyDelay;
        // B is tapped first so the controller is the device in use until the key is taken in.
        input.tap(button("B"));
        input.beginFrame();
        EXPECT_FALSE(input.usingKeyboard()) << "the controller was pressed last";
        // Down and up before any frame: the press is still seen once, but not as held.
        input.keyDown(0x28);
        input.keyUp(0x28);
        for (int frame = 0; frame < keyDelay; ++frame) {
            input.beginFrame();
            EXPECT_FALSE(input.justPressed(down, false)) << "not taken in yet";
            EXPECT_FALSE(input.usingKeyboard());
        }
        input.beginFrame();
        EXPECT_TRUE(input.justPressed(down, false));
        EXPECT_FALSE(input.pressed(down, false)) << "released within the frame";
        EXPECT_TRUE(input.usingKeyboard());
        input.beginFrame();
        EXPECT_FALSE(input.justPressed(down, false)) << "once";
    }
}

// As in the game: a pause action that the script left to it opens the pause
// menu after the frame; there the game's own menus' context applies (the
// D-pad moves its menu, and fires none of play's actions) until a pause
// action or the frontend's cancel closes it.
TEST(GameInput, ThePauseActionsOpenThePauseMenuWhereThePlayersPressesDriveTheGamesMenu) {
    // Each row pairs an opening press with a closing one, across keys and buttons; START also
    // closes the menu it opened.
    const struct {
        const char* name;
        PlayerInput opens;
        PlayerInput closes;
    } rows[]{
        {"Esc, then Backspace", key(0x1B), key(0x08)},
        {"P, then Esc", key(0x50), key(0x1B)},
        {"START, then B", button("START"), button("B")},
        {"START, then START", button("START"), button("START")},
    };
    // One press per frame, with a key as a down/up pair inside that frame.
    const auto press = [](sim::GameInput& input, PlayerInput pressed) {
        if (pressed.kind == PlayerInput::Kind::Key) {
            input.keyDown(pressed.code);
            input.keyUp(pressed.code);
        } else {
            input.tap(pressed);
        }
        input.beginFrame();
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        sim::GameInput input;
        press(input, row.opens);
        EXPECT_FALSE(input.pauseMenuOpen()) << "the game acts after the script's frame";
        // One more frame lets the game act on the pause press.
        input.beginFrame();
        ASSERT_TRUE(input.pauseMenuOpen());
        EXPECT_EQ(input.activeContext(), "FrontendMenu");
        // In FrontendMenu, DPAD_DOWN fires only the frontend's action, not GAME_MENU_DOWN or
        // REVEAL_HUD.
        press(input, button("DPAD_DOWN"));
        EXPECT_TRUE(fires(input.fired(), "INPUT_FRONTEND_DOWN"));
        EXPECT_FALSE(fires(input.fired(), "INPUT_GAME_MENU_DOWN"));
        EXPECT_FALSE(fires(input.fired(), "INPUT_REVEAL_HUD"));
        input.beginFrame();
        EXPECT_TRUE(input.pauseMenuOpen()) << "moving in it closes nothing";
        press(input, row.closes);
        // Closing also takes effect only after the frame that follows the press.
        input.beginFrame();
        EXPECT_FALSE(input.pauseMenuOpen());
        EXPECT_EQ(input.activeContext(), "OnFoot");
    }
}

TEST(GameInput, APauseActionTheScriptHoldsBackOpensNothing) {
    sim::GameInput input;
    input.keyDown(0x1B);
    input.beginFrame();
    // Disabling every action in the press's frame keeps the game from seeing the pause, so the
    // next frame opens nothing.
    input.disableAll();
    input.beginFrame();
    EXPECT_FALSE(input.pauseMenuOpen());
    // Release and press again to make a new press.
    input.keyUp(0x1B);
    input.keyDown(0x1B);
    input.beginFrame();
    input.disableAll();
    // Enabling only INPUT_FRONTEND_PAUSE_ALTERNATE is enough for this press to open the menu.
    input.enable(gameHash("INPUT_FRONTEND_PAUSE_ALTERNATE"));
    input.beginFrame();
    EXPECT_TRUE(input.pauseMenuOpen()) << "a kept pause action still opens it";
}

}  // namespace
